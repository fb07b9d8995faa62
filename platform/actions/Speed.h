#pragma once
// Plays an action faster or slower: each frame the action advances by
// dt * speed. The speed may change while it runs; 0 holds the action where
// it is. It finishes when the action does.
#include "platform/actions/Action.h"
#include "platform/base/RefPtr.h"

namespace eng {

class Speed : public Action {
public:
    // Null (with a log line) for a null action.
    static Speed* create(Action* action, float speed);
    bool init(Action* action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    double stepBy(double dt) override;
    void update(float t) override;
    // The action's duration over the speed (infinite at speed 0).
    double duration() const override;
    Speed* clone() const override;

    float getSpeed() const { return speed_; }
    // A negative speed is taken as 0, with a log line.
    void setSpeed(float speed);
    Action* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<Action> inner_;
    float speed_ = 1;
};

} // namespace eng
