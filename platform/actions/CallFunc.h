#pragma once
// Calls a function at once; in a sequence, at its moment in the sequence.
//
// The function may stop the action that runs it, stop every action of the
// node, or remove and free the node: the rest of the sequence is then left
// undone and nothing is touched after the call.
#include "platform/actions/Action.h"

#include <functional>

namespace eng {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);

    CallFunc* clone() const override;
    // The same call (an instant reads the same both ways).
    CallFunc* reverse() const override;

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

} // namespace eng
