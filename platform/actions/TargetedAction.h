#pragma once
// Runs an action on another node than the one it is run on, so that one
// sequence can drive several nodes. It holds a reference on that node while
// it exists, and lasts as long as the action.
#include "platform/actions/Action.h"
#include "platform/base/RefPtr.h"

namespace eng {

class TargetedAction : public ActionInterval {
public:
    // Null (with a log line) for a null node or action.
    static TargetedAction* create(Node* target, Action* action);
    bool init(Node* target, Action* action);
    TargetedAction() = default;
    ~TargetedAction() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    double stepBy(double dt) override;
    void update(float t) override;
    TargetedAction* clone() const override;
    // The reversed action on the same node; null when it has no reverse.
    TargetedAction* reverse() const override;

    Node* getForcedTarget() const { return forced_.get(); }
    Action* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<Node> forced_;
    RefPtr<Action> inner_;
};

} // namespace eng
