#pragma once
// Slow at both ends along half a sine wave.
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseSineInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
