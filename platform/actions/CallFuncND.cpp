/*
 * Stores a function and a raw pointer, and passes the function the target and that pointer on
 * execution.
 */
#include "platform/actions/CallFuncND.h"

namespace eng {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    return createWith<CallFuncND>(std::move(fn), data);
}

bool CallFuncND::init(std::function<void(Node*, void*)> fn, void* data) {
    fn_ = std::move(fn);
    data_ = data;
    return true;
}

void CallFuncND::execute() {
    if (fn_) fn_(target_, data_);
}

// The copy shares the pointer, not the data behind it.
CallFuncND* CallFuncND::clone() const { return create(fn_, data_); }

CallFuncND* CallFuncND::reverse() const { return clone(); }

} // namespace eng
