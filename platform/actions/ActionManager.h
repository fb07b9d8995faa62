#pragma once
// Runs the actions of every node. Running actions own themselves: the manager
// holds a reference on each until it finishes or is stopped.
//
// Actions step in the order they were started (so the actions of one node run
// in their start order). An action started during frame k first steps on
// frame k+1. Actions of a paused target (a node off the stage) do not step.
//
// Game code run by a step (a call-back) may stop that very action, stop all
// actions of its node or free the node: the manager keeps the action and the
// node alive until the step returns, and the stopped action does nothing more
// (see isStepCancelled).
//
// An action that finishes gets stop() before the manager lets go of it; one
// that is stopped (removed) is dropped as it stands, without stop().
//
// Costs: starting an action, and looking up, counting or stopping a node's
// actions, cost in the number of that node's actions, not in all that run
// (amortised), so tearing down a large scene is linear. Only removeAction()
// of an action that is not running (or was moved to another node by hand)
// looks through the whole list.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    static ActionManager& instance();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void tick(float dt, uint64_t frame);
    // True while the action being stepped has been stopped by game code that
    // it ran; composite actions check it after each of their steps and leave
    // the rest undone. False outside a step.
    bool isStepCancelled() const { return stepCancelled_; }
    void setCurrentFrame(uint64_t frame) { frame_ = frame; }
    void reset();

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    // prev and next (positions in entries_) chain one node's live entries in
    // start order.
    struct Entry {
        Action* action;
        Node* target;
        uint64_t startFrame;
        uint32_t prev;
        uint32_t next;
        bool dead;
    };
    // A node's chain of live entries. A node has a record while it runs
    // actions or is paused; removing all its actions (its cleanup, its
    // destructor) drops the record, so a new node at the same address starts
    // with none.
    struct Target {
        uint32_t head = kNone;
        uint32_t tail = kNone;
        uint32_t live = 0;
        bool paused = false;
        uint64_t epoch = 0; // the last compaction that relinked the chain
    };
    using TargetMap = std::unordered_map<const Node*, Target>;
    // Marks a live entry dead, takes it out of its node's chain (dropping a
    // record left with nothing to keep), then lets go of the action.
    void kill(size_t index);
    void unlink(size_t index, TargetMap::iterator record);
    void setPaused(const Node* target, bool paused);
    bool isPaused(const Node* target) const;
    void sweep();
    void compact();

    // The running actions in start order. A removed or finished action's
    // entry leaves its node's chain at once but stays here, marked dead,
    // until the list is compacted: once dead entries outnumber live ones and
    // no loop over the list is under way. So a removal costs O(1), amortised.
    std::vector<Entry> entries_;
    size_t dead_ = 0;
    TargetMap targets_;
    size_t pausedCount_ = 0;
    uint64_t compactions_ = 0;
    uint64_t frame_ = 0;
    size_t stepIndex_ = 0;
    bool ticking_ = false;
    unsigned walking_ = 0; // removal loops under way (they may nest)
    bool stepping_ = false;
    bool stepCancelled_ = false;
};

} // namespace eng
