#pragma once
// Makes a node visible at once.
#include "platform/actions/Action.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    Show* clone() const override;
    // A hide.
    ActionInterval* reverse() const override;

protected:
    void execute() override;
};

} // namespace eng
