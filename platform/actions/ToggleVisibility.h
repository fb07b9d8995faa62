#pragma once
// Flips a node's visibility at once.
#include "platform/actions/Action.h"

namespace eng {

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }

    ToggleVisibility* clone() const override;
    // Another flip.
    ActionInterval* reverse() const override;

protected:
    void execute() override;
};

} // namespace eng
