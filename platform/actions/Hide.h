#pragma once
// Makes a node invisible at once.
#include "platform/actions/Action.h"

namespace eng {

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    Hide* clone() const override;
    // A show.
    ActionInterval* reverse() const override;

protected:
    void execute() override;
};

} // namespace eng
