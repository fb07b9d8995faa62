/*
 * Stores a function and calls it when the action executes.
 */
#include "platform/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) { return createWith<CallFunc>(std::move(fn)); }

bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so it is skipped.
    if (fn_) fn_();
}

CallFunc* CallFunc::clone() const { return create(fn_); }

CallFunc* CallFunc::reverse() const { return clone(); }

} // namespace eng
