#pragma once
// Slows down along a quarter sine wave.
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseSineOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
