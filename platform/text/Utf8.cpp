/*
 * Converts between UTF-8 bytes and code points. Reading goes through next(), on which length(),
 * truncate() and decode() loop, so they agree on where code points begin. Malformed input does not
 * stop them: the offending lead byte counts as one kReplacement and reading resumes at the byte
 * after it. Writing goes through append().
 */
#include "platform/text/Utf8.h"

namespace eng {

// The offset must lie inside the text. At least 1 is returned, so the callers' loops always move
// on.
size_t Utf8::next(std::string_view text, size_t offset, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[offset]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // The first continuation byte has a narrower range after some lead
    // bytes; that is what rules out overlong forms, surrogates and values
    // past U+10FFFF.
    size_t extra;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t value;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        value = b0 & 0x0F;
        // E0 80 80 would decode to 0, an overlong form; the raised lower bound rejects it.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        value = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        cp = kReplacement;
        return 1;
    }
    // With extra = 2, three bytes must remain, so two left over means a cut-off sequence.
    if (text.size() - offset <= extra) {
        cp = kReplacement;
        return 1;
    }
    for (size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[offset + k]);
        if (b < lo || b > hi) {
            cp = kReplacement;
            return 1;
        }
        lo = 0x80;
        hi = 0xBF;
        // Appends six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    cp = value;
    return extra + 1;
}

size_t Utf8::length(std::string_view text) {
    size_t count = 0;
    char32_t cp;
    for (size_t i = 0; i < text.size(); i += next(text, i, cp)) ++count;
    return count;
}

// Cuts between whole sequences; malformed bytes are copied unchanged, each counting as one.
std::string Utf8::truncate(std::string_view text, size_t maxCodePoints) {
    size_t i = 0;
    char32_t cp;
    for (size_t count = 0; i < text.size() && count < maxCodePoints; ++count) i += next(text, i, cp);
    return std::string(text.substr(0, i));
}

std::u32string Utf8::decode(std::string_view text) {
    std::u32string out;
    // Each code point uses at least one byte, so this is enough for the whole text.
    out.reserve(text.size());
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        i += next(text, i, cp);
        out.push_back(cp);
    }
    return out;
}

void Utf8::append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) append(out, cp);
    return out;
}

} // namespace eng
