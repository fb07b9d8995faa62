#pragma once
// The device-language table: a device language is known by its position in
// an ordered table of 55 two-letter codes; a code the table lacks reads as
// "en" (position 13).
#include <string>

namespace DeviceLanguage {

constexpr int kCount = 55;
constexpr int kEnglishPosition = 13;

// Position of `code` in the table (exact match), or 13.
int positionOf(const std::string& code);
// The game language id for a table position; English (10) for most.
int gameLanguageFor(int position);
// The device's language code as the platform reports it.
std::string currentCode();

} // namespace DeviceLanguage
