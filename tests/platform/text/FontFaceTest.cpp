/*
 * Checks loading, measuring and rendering of text with real font files. FontFace::get hands out
 * faces shared per path and size, measure() works out the box of a text, and render() must produce
 * an image of exactly that box. Expected sizes are mostly taken from other measurements of the
 * same face, not from fixed pixel numbers, so they do not depend on exact glyph sizes. Inked
 * columns of the rendered image serve to check alignment.
 */
#include "platform/base/Log.h"
#include "platform/text/FontFace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using eng::Color4B;
using eng::FontFace;
using eng::Image;
using eng::TextAlign;

namespace {

// The path of the fallback font itself, so whatever a failed load returns can be compared directly
// with sans().
const std::string kSans = FontFace::kFallbackPath;
// This font must be installed: for an unusable path FontFace::get returns the fallback face, and
// the path check in the sharing test would then fail.
const std::string kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Collects error messages for as long as it lives. There is one sink for the whole process, so the
// constructor keeps the former one and the destructor puts it back. Messages below error level are
// dropped meanwhile, not passed on.
class ErrorLog {
public:
    ErrorLog() {
        old_ = eng::setLogSink([this](eng::LogLevel level, std::string_view text) {
            if (level == eng::LogLevel::Error) lines.emplace_back(text);
        });
    }
    // Runs before the members are destroyed, so the sink that writes to lines is gone before lines
    // is.
    ~ErrorLog() { eng::setLogSink(old_); }
    std::vector<std::string> lines;

private:
    eng::LogSink old_;
};

// Goes through the cache, so two calls with the same size give the same face unless the cache is
// cleared in between.
std::shared_ptr<FontFace> sans(int size) {
    auto face = FontFace::get(kSans, size);
    EXPECT_NE(face, nullptr);
    return face;
}

// Leftmost and rightmost inked columns within rows [y0, y1).
std::pair<int, int> inkColumns(const Image& img, int y0, int y1) {
    // These start values survive when no pixel has ink, giving {width, -1}. A negative second
    // value therefore means that the rows are empty.
    int lo = img.width(), hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y).a > 0) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

} // namespace

TEST(FontFace, FacesAreSharedPerPathAndSize) {
    auto a = sans(20);
    EXPECT_EQ(FontFace::get(kSans, 20), a);
    EXPECT_NE(FontFace::get(kSans, 21), a);
    auto serif = FontFace::get(kSerif, 20);
    ASSERT_NE(serif, nullptr);
    EXPECT_EQ(serif->path(), kSerif);
    EXPECT_EQ(a->pixelSize(), 20);
    // A face someone still holds outlives the cache.
    FontFace::clearCache();
    EXPECT_GT(a->measure("still fine").width, 0);
    EXPECT_NE(FontFace::get(kSans, 20), a);
}

TEST(FontFace, MeasuresGrowWithTextAndSize) {
    auto small = sans(20);
    auto big = sans(40);
    // Each pair differs by one or more characters at the end. Some are several bytes long in UTF-8
    // and must be measured as characters, not byte by byte.
    const std::vector<std::pair<std::string, std::string>> growing = {
        {"a", "ab"}, {"Hello", "Hello world"}, {"caf\xC3\xA9", "caf\xC3\xA9s"}, {"\xD0\x9F", "\xD0\x9F\xD1\x80"},
    };
    for (const auto& [shorter, longer] : growing) {
        EXPECT_LT(small->measure(shorter).width, small->measure(longer).width) << longer;
        EXPECT_LT(small->measure(longer).width, big->measure(longer).width) << longer;
    }
    const auto m20 = small->measure("Party");
    const auto m40 = big->measure("Party");
    EXPECT_GT(m20.ascender, 0);
    // The descender is counted downwards from the baseline and so is negative; ascender minus
    // descender is the full height that a line must have room for.
    EXPECT_LT(m20.descender, 0);
    EXPECT_GE(m20.lineHeight, m20.ascender - m20.descender);
    EXPECT_EQ(m20.height, m20.lineHeight);
    EXPECT_GT(m40.lineHeight, m20.lineHeight);
}

TEST(FontFace, LinesStackAtTheLineHeightAndTakeTheWidestWidth) {
    auto face = sans(24);
    const int lh = face->measure("x").lineHeight;
    struct Case {
        std::string text;
        int lines;
        int width;
    };
    // A break opens a new line even when nothing follows: "one\n" has two lines and "\n\n" three.
    // "\r\n" is a single break and adds no width. An empty text still takes up one line.
    const std::vector<Case> cases = {
        {"", 1, 0},
        {"Hi\nthere", 2, std::max(face->measure("Hi").width, face->measure("there").width)},
        {"Hi\r\nthere", 2, std::max(face->measure("Hi").width, face->measure("there").width)},
        {"one\n", 2, face->measure("one").width},
        {"\n\n", 3, 0},
    };
    for (const Case& c : cases) {
        const auto m = face->measure(c.text);
        EXPECT_EQ(m.lineCount, c.lines) << c.text;
        EXPECT_EQ(m.height, c.lines * lh) << c.text;
        EXPECT_EQ(m.width, c.width) << c.text;
    }
}

TEST(FontFace, RenderedImageIsExactlyTheMeasuredBoxInTheGivenColour) {
    auto face = sans(32);
    const Color4B color{250, 120, 10, 200};
    // Ordinary text, several lines, characters the font may lack and a byte that is not valid
    // UTF-8: measure() and render() must treat all of them alike, or the box and the image would
    // differ.
    const std::vector<std::string> texts = {
        "Hello", "j", "Happy\nbirthday!", "\xE4\xBD\xA0\xE5\xA5\xBD", "\xF0\x9F\x8E\x82 cake",
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "bad \xFF byte",
    };
    for (const std::string& text : texts) {
        const auto m = face->measure(text);
        const Image img = face->render(text, color);
        EXPECT_EQ(img.width(), m.width) << text;
        EXPECT_EQ(img.height(), m.height) << text;
        int inked = 0;
        uint8_t maxAlpha = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const Color4B p = img.pixel(x, y);
                // The colour sits in every pixel, even where nothing is drawn; only alpha varies
                // with the glyph's coverage. Alpha is set to 0 on both sides to leave it out of
                // the comparison.
                EXPECT_EQ((Color4B{p.r, p.g, p.b, 0}), (Color4B{250, 120, 10, 0}));
                inked += p.a > 0;
                maxAlpha = std::max(maxAlpha, p.a);
            }
        EXPECT_GT(inked, 0) << text;
        EXPECT_EQ(maxAlpha, color.a) << text; // full coverage somewhere gives the colour's alpha
    }
    const Image empty = face->render("", color);
    EXPECT_EQ(empty.width(), 0);
    // The image has no width but keeps the height of one line, just as measure() says.
    EXPECT_EQ(empty.height(), face->measure("").lineHeight);
}

TEST(FontFace, CharactersMissingFromTheFontDrawAsTheMissingGlyphBox) {
    auto face = sans(30);
    const std::string chinese = "\xE4\xBD\xA0";
    const std::string emoji = "\xF0\x9F\x8E\x82";
    // The test depends on this character missing from the font; if the font had it, the widths
    // below would no longer be those of the box.
    EXPECT_FALSE(face->hasGlyph(U'\u4F60'));
    EXPECT_TRUE(face->hasGlyph(U'A'));
    // Both fall back to the same box, so they measure the same and are not empty.
    EXPECT_GT(face->measure(chinese).width, 0);
    EXPECT_EQ(face->measure(chinese).width, face->measure(emoji).width);
    const Image img = face->render(chinese + emoji, Color4B{255, 255, 255, 255});
    // The right-most inked column would be -1 if nothing had been drawn.
    EXPECT_GT(inkColumns(img, 0, img.height()).second, 0);
}

TEST(FontFace, UnusableFontFallsBackAndIsReportedOncePerName) {
    const fs::path dir = fs::temp_directory_path() / "fontface-test";
    fs::create_directories(dir);
    const fs::path junk = dir / "junk.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // font is opened.
    std::ofstream(junk) << "this is not a font";
    const std::string missing = (dir / "NoSuchFont.ttf").string();

    ErrorLog log;
    auto a = FontFace::get(missing, 18);
    // The same missing name in another size: it needs its own fallback face but must not be
    // reported a second time.
    auto b = FontFace::get(missing, 36);
    auto c = FontFace::get(junk.string(), 18);
    auto d = FontFace::get("", 18);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(a, sans(18)); // the fallback face itself, not a second copy
    EXPECT_EQ(b->path(), kSans);
    EXPECT_EQ(c->path(), kSans);
    EXPECT_EQ(b->measure("Bonjour").width, sans(36)->measure("Bonjour").width);
    // Four requests give three messages: one for the missing name, one for the junk file and one
    // for the empty name, in the order of the calls.
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("NoSuchFont.ttf"), std::string::npos);
    EXPECT_NE(log.lines[1].find("junk.ttf"), std::string::npos);
    fs::remove_all(dir);
}

TEST(FontFace, LinesAlignWithinTheWidestLine) {
    auto face = sans(30);
    // The wide first line sets the width of the box, which leaves the narrow second line plenty of
    // room to move. Its ink is looked for in the rows from lh up to 2 * lh.
    const std::string text = "WWWWWW\ni";
    const int lh = face->measure(text).lineHeight;
    const Image left = face->render(text, Color4B{0, 0, 0, 255}, TextAlign::Left);
    const Image center = face->render(text, Color4B{0, 0, 0, 255}, TextAlign::Center);
    const Image right = face->render(text, Color4B{0, 0, 0, 255}, TextAlign::Right);
    const int w = left.width();
    ASSERT_EQ(center.width(), w);
    ASSERT_EQ(right.width(), w);
    const auto [l0, l1] = inkColumns(left, lh, 2 * lh);
    const auto [c0, c1] = inkColumns(center, lh, 2 * lh);
    const auto [r0, r1] = inkColumns(right, lh, 2 * lh);
    EXPECT_LT(l1, w / 4);
    EXPECT_GT(r0, 3 * w / 4);
    // The middle of the ink may miss the middle of the box by up to 3 pixels, because a glyph need
    // not be centred in its own advance width.
    EXPECT_NEAR((c0 + c1) / 2.0, w / 2.0, 3.0);
    // The widest line fills the box whichever way it is aligned.
    EXPECT_EQ(inkColumns(left, 0, lh), inkColumns(right, 0, lh));
}

TEST(FontFace, WrapsAtSpacesAndBreaksWordsTooLongForTheWidth) {
    auto face = sans(24);
    const int hello = face->measure("hello").width;
    const int world = face->measure("world").width;
    const int both = face->measure("hello world").width;

    const auto fits = face->measure("hello world", both);
    EXPECT_EQ(fits.lineCount, 1);
    // A limit equal to the text's width still fits on one line, and one pixel less forces the
    // break. The space at the break counts for neither line, so the width is that of the wider
    // word.
    const auto wrapped = face->measure("hello world", both - 1);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(wrapped.width, std::max(hello, world));
    // Spaces left at a wrapped edge do not widen the line past the limit.
    EXPECT_EQ(face->measure("hello  world ", std::max(hello, world)).width, std::max(hello, world));

    const int narrow = face->measure("abc").width;
    const auto broken = face->measure("abcdefghij", narrow);
    // Ten letters with room for about three to a line, and no space to break at, so the word
    // itself is split.
    EXPECT_GE(broken.lineCount, 3);
    EXPECT_LE(broken.width, narrow);
    // Narrower than any glyph: one glyph per line, and the wrapping ends.
    EXPECT_EQ(face->measure("abcdefghij", 1).lineCount, 10);
    // Each half wraps into two lines by itself, and the written break adds no empty line between
    // them.
    EXPECT_EQ(face->measure("ab\ncd", 1).lineCount, 4);

    // render() takes the same limit as its last argument and has to wrap exactly as measure() did.
    const Image img = face->render("hello world", Color4B{255, 255, 255, 255}, TextAlign::Center, both - 1);
    EXPECT_EQ(img.width(), wrapped.width);
    EXPECT_EQ(img.height(), wrapped.height);
}
