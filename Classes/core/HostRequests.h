#pragma once
// What the library does with the host's bridge calls. They arrive on the
// host's thread and take no lock: the squeeze request goes into two atomics
// (percentage first, then the flag), the ad state into the stored settings.
#include <string>

namespace HostRequests {

// Leading decimal digits as an int: none give 0, and a number beyond the int
// range is clamped to it instead of overflowing.
int parseLeadingPercent(const std::string& text);

void ScaleMyView(const std::string& percentText);
void isAdColonyAdAvailable();
void AdColonyVideoShown();

} // namespace HostRequests
