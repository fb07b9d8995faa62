#pragma once
// Runs an action again and again until it is stopped, starting it afresh for
// each round. A frame long enough to cover several rounds plays every one of
// them; an action of zero duration runs one round per frame.
#include "platform/actions/Action.h"
#include "platform/base/RefPtr.h"

namespace eng {

class RepeatForever : public Action {
public:
    // Null (with a log line) for a null action.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double stepBy(double dt) override;
    double duration() const override;
    RepeatForever* clone() const override;
    // Repeats the reversed action; null when it has no reverse.
    RepeatForever* reverse() const;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

} // namespace eng
