#pragma once
// Runs the actions of every node. Running actions own themselves: the manager
// holds a reference on each until it finishes or is stopped.
//
// Actions step in the order they were started (so the actions of one node run
// in their start order). An action started during frame k first steps on
// frame k+1. Actions of a paused target (a node off the stage) do not step.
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
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, unsigned> pausedTargets_;
    uint64_t frame_ = 0;
    bool ticking_ = false;
};

} // namespace eng
