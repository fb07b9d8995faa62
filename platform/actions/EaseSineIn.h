#pragma once
// Starts slowly along a quarter sine wave.
#include "platform/actions/ActionEase.h"

namespace eng {

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    bool init(ActionInterval* action);

    EaseSineIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace eng
