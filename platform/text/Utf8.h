#pragma once
// UTF-8 helpers for text that comes from data files, settings and the host.
//
// Every function accepts any bytes. A byte that does not start a complete,
// well-formed sequence (a stray continuation byte, a cut-off sequence, an
// overlong form, a surrogate, a value above U+10FFFF) counts as one code point
// of its own, read as U+FFFD; the bytes after it are read afresh. So a
// damaged name still shows, with one replacement mark per bad byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    Utf8() = delete;

    // Number of code points.
    static size_t length(std::string_view text);

    // The longest prefix of `text` holding at most `maxCodePoints` code
    // points. The bytes are kept as they are (a bad byte stays a bad byte),
    // and a multi-byte sequence is never cut in two.
    static std::string truncate(std::string_view text, size_t maxCodePoints);

    static std::u32string decode(std::string_view text);

    // Appends the UTF-8 form of `cp`; a surrogate or a value above U+10FFFF
    // is written as U+FFFD.
    static void append(std::string& out, char32_t cp);
    static std::string encode(std::u32string_view codePoints);

    // Reads the code point that starts at text[offset] (offset < text.size())
    // and returns how many bytes it used (1 for a bad byte, read as U+FFFD).
    static size_t next(std::string_view text, size_t offset, char32_t& cp);
};

} // namespace eng
