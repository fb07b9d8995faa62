#pragma once
// The touches a sticker scene keeps while they are down, oldest first, for
// its two-finger gestures. The list stays bounded whatever the host sends: a
// finger id that goes down again replaces its stale touch (its lift never
// arrived), and past kMax the oldest is dropped. Both are logged.
#include "platform/base/RefArray.h"
#include "platform/touch/Touch.h"

#include <cstddef>

namespace HeldTouches {

constexpr size_t kMax = 10;

void hold(eng::RefArray& held, eng::Touch* touch);
void release(eng::RefArray& held, const eng::TouchSet& lifted);

} // namespace HeldTouches
