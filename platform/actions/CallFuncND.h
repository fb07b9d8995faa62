#pragma once
// Calls a function with the node the action runs on and a pointer given at
// creation (not owned), at once. The same freedom as CallFunc.
#include "platform/actions/Action.h"

#include <functional>

namespace eng {

class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);
    bool init(std::function<void(Node*, void*)> fn, void* data);

    CallFuncND* clone() const override;
    // The same call.
    CallFuncND* reverse() const override;

protected:
    void execute() override;

private:
    std::function<void(Node*, void*)> fn_;
    void* data_ = nullptr;
};

} // namespace eng
