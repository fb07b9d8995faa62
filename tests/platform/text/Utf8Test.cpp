/*
 * Runs one shared table of byte strings and their expected code points through the decoder, the
 * length count and the encoder, then checks truncation against a table of its own. The shared
 * table mixes well-formed text in several scripts with malformed bytes. In the malformed rows each
 * bad byte yields one replacement mark, so a decoded length can be predicted by hand.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using eng::Utf8;

namespace {

constexpr char32_t R = Utf8::kReplacement;

struct DecodeCase {
    const char* name;
    std::string text;
    std::u32string codePoints;
};

// The table is built on the first call and lives until the program ends, so both tests can loop
// over the returned reference.
const std::vector<DecodeCase>& decodeCases() {
    static const std::vector<DecodeCase> cases = {
        {"empty", "", U""},
        {"ascii", "Party!", U"Party!"},
        {"accents", "caf\xC3\xA9 \xC3\xBC", U"caf\u00E9 \u00FC"},
        {"chinese", "\xE4\xBD\xA0\xE5\xA5\xBD", U"\u4F60\u597D"},
        {"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", U"\u041F\u0440\u0438"},
        {"arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", U"\u0645\u0631\u062D\u0628\u0627"},
        {"emoji", "\xF0\x9F\x8E\x82\xF0\x9F\x8E\x88", U"\U0001F382\U0001F388"},
        {"highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"stray continuation", "a\x80" "b", {U'a', R, U'b'}},
        {"lone lead byte", "\xFF", {R}},
        {"cut-off sequence", "a\xE4\xBD", {U'a', R, R}},
        {"cut-off then ascii", "\xE4\xBDZ", {R, R, U'Z'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"bad byte inside a word", "Pri\xFEvet", {U'P', U'r', U'i', R, U'v', U'e', U't'}},
    };
    return cases;
}

} // namespace

TEST(Utf8, DecodesAndCountsEveryScriptAndOneReplacementPerBadByte) {
    for (const DecodeCase& c : decodeCases()) {
        EXPECT_EQ(Utf8::decode(c.text), c.codePoints) << c.name;
        // Counting has to agree with decoding on malformed input too: the cut-off "a\xE4\xBD" has
        // three bytes and length 3, one letter plus two marks.
        EXPECT_EQ(Utf8::length(c.text), c.codePoints.size()) << c.name;
    }
}

TEST(Utf8, EncodingWhatWasDecodedGivesBackValidText) {
    for (const DecodeCase& c : decodeCases()) {
        const std::string again = Utf8::encode(Utf8::decode(c.text));
        EXPECT_EQ(Utf8::decode(again), c.codePoints) << c.name;
        // Bytes survive the round trip only when nothing was replaced. "a\x80" "b" goes in as
        // three bytes and comes out as five, because the mark itself takes three.
        if (c.codePoints.find(R) == std::u32string::npos) {
            EXPECT_EQ(again, c.text) << c.name;
        }
    }
    EXPECT_EQ(Utf8::encode(U"\u00E9\u4F60\U0001F382"), "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x8E\x82");
    // Code points that have no UTF-8 form become the replacement mark.
    EXPECT_EQ(Utf8::encode(std::u32string{char32_t(0xD800), char32_t(0x110000)}),
              "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, TruncationKeepsWholeCodePoints) {
    struct Case {
        std::string text;
        size_t max;
        std::string expected;
    };
    // The limit counts code points: with a limit of 4, "caf\xC3\xA9" is kept whole although it has
    // five bytes. A limit beyond the end returns the text unchanged.
    const std::vector<Case> cases = {
        {"caf\xC3\xA9 au lait", 4, "caf\xC3\xA9"},
        {"caf\xC3\xA9", 3, "caf"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96", 2, "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"\xD0\x9F\xD1\x80\xD0\xB8", 1, "\xD0\x9F"},
        {"\xD9\x85\xD8\xB1\xD8\xAD", 2, "\xD9\x85\xD8\xB1"},
        {"\xF0\x9F\x8E\x82\xF0\x9F\x8E\x88", 1, "\xF0\x9F\x8E\x82"},
        {"short", 50, "short"},
        {"anything", 0, ""},
        {"", 3, ""},
        // A bad byte counts as one and is kept as it is.
        {"a\xFF" "bc", 2, "a\xFF"},
        {"\xE4\xBD" "ab", 2, "\xE4\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::truncate(c.text, c.max), c.expected) << c.text << " / " << c.max;
    }
}
