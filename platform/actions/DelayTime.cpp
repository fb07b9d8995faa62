/*
 * Adds only a duration to the interval action, so clone and reverse both make a fresh, equal wait.
 */
#include "platform/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(double duration) { return createWith<DelayTime>(duration); }

bool DelayTime::init(double duration) { return initWithDuration(duration); }

DelayTime* DelayTime::clone() const { return create(duration_); }

DelayTime* DelayTime::reverse() const { return create(duration_); }

} // namespace eng
