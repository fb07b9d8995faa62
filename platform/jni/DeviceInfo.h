#pragma once
// What the platform knows about the device.
#include <string>

namespace eng {

class DeviceInfo {
public:
    // The device language as a two-letter code. With a Java VM it is the
    // host's answer (org/trellic/lib/TrellicActivity.getCurrentLanguage);
    // without one, the override, else "en".
    static std::string languageCode();
    // Used when no VM answers (desktop runs); empty clears it.
    static void setLanguageOverride(const std::string& code);
};

} // namespace eng
