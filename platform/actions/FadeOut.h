#pragma once
// Fades a node down to opacity 0 from the opacity it has when the action starts.
#include "platform/actions/FadeTo.h"

namespace eng {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    bool init(double duration);

    FadeOut* clone() const override;
    // A fade in.
    ActionInterval* reverse() const override;
};

} // namespace eng
