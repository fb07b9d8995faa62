#pragma once
// Timed changes to a node.
//
// Every action is stepped by the action manager with the frame's time.
// `stepBy(dt)` advances the action and returns the part of dt that was left
// over once it finished, so a sequence can hand that time on to its next
// step in the same frame. Interval actions end exactly on their end values;
// a zero-duration action completes on its first step.
#include "platform/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt; returns the time left over after finishing (0 if still running).
    virtual double stepBy(double dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual Action* clone() const = 0;
    // Total time; ActionInterval's duration, infinite for endless actions.
    virtual double duration() const { return 0; }

    Node* getTarget() const { return target_; }
    // The node the action was run on (targeted actions draw on another).
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* n) { originalTarget_ = n; }
    void setTarget(Node* n) { target_ = n; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a fixed duration, stepped through update(t) with t = elapsed / duration.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double stepBy(double dt) override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }

protected:
    bool initWithDuration(double d);

    double duration_ = 0;
    double elapsed_ = 0;
    bool done_ = false;
};

// A zero-duration action: applies itself on its first step.
class ActionInstant : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

};

} // namespace eng
