#pragma once
// The base of the eases: plays an interval action with its progress reshaped
// by a curve. The eased action has the inner action's duration and drives it
// through update(); every curve maps 0 to exactly 0 and 1 to exactly 1, so
// the inner action still ends exactly on its end value. Between the ends a
// curve may leave [0, 1] (back and elastic eases overshoot).
//
// Eases need an action with a finite duration: create functions give null
// (with a log line) for a null action or an endless one.
//
// reverse() plays the reversed inner action under the mirrored curve (In and
// Out swap, InOut stays), null when the inner action has no reverse.
#include "platform/actions/Action.h"
#include "platform/base/RefPtr.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The eased progress for t.
    float ease(float t) const { return t == 0 || t == 1 ? t : curve(t); }
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    bool initWithAction(ActionInterval* action);
    // The inner action cloned, for clone(); null when that fails.
    ActionInterval* innerClone() const;
    virtual float curve(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

} // namespace eng
