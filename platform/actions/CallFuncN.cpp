/*
 * Stores a function and passes it the action's target when the action executes; an empty function
 * is skipped, since calling it would throw.
 */
#include "platform/actions/CallFuncN.h"

namespace eng {

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return createWith<CallFuncN>(std::move(fn)); }

bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

CallFuncN* CallFuncN::clone() const { return create(fn_); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

} // namespace eng
