#pragma once
// Fades a node up to full opacity (255) from the opacity it has when the
// action starts; a node meant to appear is set to opacity 0 first.
#include "platform/actions/FadeTo.h"

namespace eng {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    bool init(double duration);

    FadeIn* clone() const override;
    // A fade out.
    ActionInterval* reverse() const override;
};

} // namespace eng
