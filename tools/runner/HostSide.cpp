/*
 * Turns decoded code points into UTF-16, splitting those above U+FFFF into two units.
 */
#include "tools/runner/HostSide.h"

#include "platform/text/Utf8.h"

namespace runner {

std::u16string HostSide::utf16(const std::string& text) {
    std::u16string out;
    for (char32_t cp : eng::Utf8::decode(text)) {
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600 here, which gives the pair D83D DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

} // namespace runner
