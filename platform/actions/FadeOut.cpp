/*
 * A FadeTo with its end fixed at 0, so the duration is all that a copy or the opposite fade needs.
 */
#include "platform/actions/FadeOut.h"

#include "platform/actions/FadeIn.h"

namespace eng {

FadeOut* FadeOut::create(double duration) { return createWith<FadeOut>(duration); }

bool FadeOut::init(double duration) { return FadeTo::init(duration, 0); }

FadeOut* FadeOut::clone() const { return create(duration_); }

ActionInterval* FadeOut::reverse() const { return FadeIn::create(duration_); }

} // namespace eng
