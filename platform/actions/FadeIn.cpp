/*
 * A FadeTo with its end fixed at 255, so the duration is all that a copy or the opposite fade
 * needs.
 */
#include "platform/actions/FadeIn.h"

#include "platform/actions/FadeOut.h"

namespace eng {

FadeIn* FadeIn::create(double duration) { return createWith<FadeIn>(duration); }

bool FadeIn::init(double duration) { return FadeTo::init(duration, 255); }

FadeIn* FadeIn::clone() const { return create(duration_); }

ActionInterval* FadeIn::reverse() const { return FadeOut::create(duration_); }

} // namespace eng
