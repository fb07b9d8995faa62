#pragma once
// Calls a function with the node the action runs on, at once. The same
// freedom as CallFunc: the function may stop the action or free the node.
#include "platform/actions/Action.h"

#include <functional>

namespace eng {

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);

    CallFuncN* clone() const override;
    // The same call.
    CallFuncN* reverse() const override;

protected:
    void execute() override;

private:
    std::function<void(Node*)> fn_;
};

} // namespace eng
