#pragma once
// Timed changes to a node.
//
// Every action is stepped by the action manager with the frame's time.
// `stepBy(dt)` advances the action and returns the part of dt that was left
// over once it finished, so a sequence can hand that time on to its next
// step in the same frame. Interval actions end exactly on their end values;
// a zero-duration action completes on its first step.
//
// Actions set the properties they drive outright (no accumulation), so when
// two running actions drive the same property of one node, the one started
// later wins each frame.
//
// `update(t)` applies progress t; t runs from 0 to 1 when the action is
// stepped, and may leave that range briefly when an overshooting ease drives
// it. Every create function, `clone()` and `reverse()` hand back a new,
// unstarted, autoreleased action.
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
// It finishes on the step where elapsed reaches the duration, with update(1).
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    double stepBy(double dt) override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }
    // The action played backwards, or null (with a log line) for an action
    // that has no natural reverse (the "To" actions, Place).
    virtual ActionInterval* reverse() const;

protected:
    bool initWithDuration(double d);

    double duration_ = 0;
    double elapsed_ = 0;
    bool done_ = false;
};

// A zero-duration action: applies itself on its first step.
//
// Subclasses do their work in execute(), which runs on the first update after
// each start and never again until the next start: an ease that swings a
// sequence back and forth over a call-back calls it once.
class ActionInstant : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    virtual void execute() {}

private:
    bool executed_ = false;
};

} // namespace eng
