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
    struct Entry {
        Action* action;
        Node* target;
        uint64_t startFrame;
        bool dead;
    };
    void kill(Entry& e);
    void sweep();
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, unsigned> pausedTargets_;
    uint64_t frame_ = 0;
    size_t stepIndex_ = 0;
    bool ticking_ = false;
    unsigned walking_ = 0; // removal loops under way (they may nest)
    bool stepping_ = false;
    bool stepCancelled_ = false;
};

} // namespace eng
