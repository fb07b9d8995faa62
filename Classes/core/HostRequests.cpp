/*
 * Turns the host's calls into state that the game can read later. ScaleMyView parses its text with
 * parseLeadingPercent and publishes the number, while the two ad calls each show a message box and
 * write the same stored flag, which the first sets and the second clears.
 */
#include "Classes/core/HostRequests.h"

#include "Classes/core/GameState.h"
#include "platform/base/Log.h"
#include "platform/notify/MessageBox.h"
#include "platform/settings/UserSettings.h"

#include <climits>

namespace HostRequests {

int parseLeadingPercent(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    // Whatever follows the digits is ignored, so " 75%" gives 75, and "-x" gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping one above INT_MAX keeps -2147483648 exact and leaves value * 10 far inside long
        // long however many digits follow: "99999999999" stops at 2147483648 and returns INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
            // Skip the remaining digits; the value is already past the range.
        }
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void ScaleMyView(const std::string& percentText) {
    const int percent = parseLeadingPercent(percentText);
    // The percentage first, then the flag: a reader that sees the flag sees it.
    ScalePixels.store(static_cast<float>(percent), std::memory_order_release);
    IsScaleWithAnimation.store(true, std::memory_order_release);
    eng::log("%d View Scale", percent);
}

void isAdColonyAdAvailable() {
    eng::showMessageBox("AdColony ad Available", "AdColony ad Available");
    eng::UserSettings::instance().setBool("isAdColonyAdAvailable", true);
    eng::UserSettings::instance().flush();
}

void AdColonyVideoShown() {
    eng::showMessageBox("AdColony Video Compelte", "AdColony Video Compelte");
    eng::UserSettings::instance().setBool("isAdColonyAdAvailable", false);
    eng::UserSettings::instance().flush();
}

} // namespace HostRequests
