/*
 * Turns the device's language code into a table position, and a position into the game's own
 * language id. The two numberings differ, so a position must pass through gameLanguageFor before
 * it is used as a game id.
 */
#include "Classes/core/DeviceLanguage.h"

#include "platform/jni/DeviceInfo.h"

#include <array>

namespace DeviceLanguage {

namespace {
// The order is fixed: the cases in gameLanguageFor are indexes into this table, so inserting or
// moving a code shifts their meaning.
constexpr std::array<const char*, kCount> kCodes = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en",
    "eo", "es", "et", "fa", "fi", "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka",
    "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru",
    "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};
} // namespace

int positionOf(const std::string& code) {
    for (int i = 0; i < kCount; ++i)
        if (code == kCodes[static_cast<size_t>(i)]) return i;
    return kEnglishPosition;
}

// For example, "de" sits at position 10 and gives 2, while "it" at 25 has no case and gives 10.
int gameLanguageFor(int position) {
    switch (position) {
    case 2: return 8;
    case 10: return 2;
    case 15: return 3;
    case 19: return 1;
    case 21: return 9;
    case 26: return 6;
    case 29: return 5;
    case 34: return 7;
    case 41: return 4;
    case 54: return 0;
    default: return 10;
    }
}

std::string currentCode() { return eng::DeviceInfo::languageCode(); }

} // namespace DeviceLanguage
