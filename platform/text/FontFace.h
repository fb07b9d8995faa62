#pragma once
// A font file opened at one pixel size: measures and draws UTF-8 text.
//
// Faces are shared: FontFace::get(path, size) hands out one face per (path,
// size), so repeated labels neither reopen the file nor re-rasterise glyphs
// they have drawn before. A font that cannot be used (missing, unreadable,
// not a font) is replaced by the system fallback font at the same size; the
// problem is logged once per font path. Characters the font has no glyph for
// (emoji, CJK in the fallback) come out as the font's "missing glyph" box.
//
// Layout: lines are split at '\n' ("\r\n" works too) and, when a maximum
// width is given, wrapped at spaces; a word longer than the whole width is
// broken between characters. Each line is lineHeight pixels tall with its
// baseline `ascender` pixels below the line's top, so a text of n lines is
// n * lineHeight tall, even if it is empty or ends with '\n'. Ink reaching
// above or below the line box (tall accents in some fonts) is clipped.
//
// Faces are used from the main thread only, like the rest of the engine.
#include "platform/base/Geometry.h"
#include "platform/image/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace eng {

enum class TextAlign { Left, Center, Right };

struct TextMetrics {
    int width = 0;      // the widest line, in pixels
    int height = 0;     // lineCount * lineHeight
    int ascender = 0;   // from the top of a line to its baseline (> 0)
    int descender = 0;  // from the baseline to the bottom of the glyphs (<= 0)
    int lineHeight = 0; // from one baseline to the next
    int lineCount = 1;
};

class FontFace {
public:
    static constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The face for a font file (full path) at a pixel size (clamped to at
    // least 1). Null only when neither that font nor the fallback can be used.
    static std::shared_ptr<FontFace> get(const std::string& path, int pixelSize);
    // Forgets the cached faces; faces still held elsewhere stay valid.
    static void clearCache();

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    // The file actually in use: the fallback's path when the font was replaced.
    const std::string& path() const { return path_; }
    int pixelSize() const { return pixelSize_; }
    bool hasGlyph(char32_t cp) const;

    // maxWidth <= 0 means no wrapping.
    TextMetrics measure(std::string_view utf8, int maxWidth = 0) const;

    // The text in `color`, glyph coverage scaling the colour's alpha, on a
    // transparent background of the same colour (so filtering at the glyph
    // edges does not darken them). The image is exactly measure()'s width x
    // height; an empty text gives a 0 x lineHeight image.
    Image render(std::string_view utf8, Color4B color, TextAlign align = TextAlign::Left,
                 int maxWidth = 0) const;

private:
    struct Glyph {
        unsigned index = 0;
        int64_t advance = 0; // 26.6 fixed point
        int left = 0;        // bitmap origin relative to the pen, y up
        int top = 0;
        int width = 0;
        int rows = 0;
        std::vector<uint8_t> coverage;
    };
    struct PlacedGlyph {
        const Glyph* glyph;
        int x; // pen position in pixels from the line's origin
    };
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        int left = 0;  // leftmost ink or the origin, whichever is further left
        int right = 0; // rightmost ink or the end of the last advance
        int width() const { return right - left; }
    };
    struct Item {
        char32_t cp;
        const Glyph* glyph;
    };
    // Where the next glyph of a line goes, and the extent of the line so far.
    struct Pen {
        int64_t position = 0; // 26.6 fixed point
        const Glyph* previous = nullptr;
        int left = 0;
        int right = 0;
    };

    FontFace(FT_Face face, std::string path, int pixelSize);
    static std::shared_ptr<FontFace> open(const std::string& path, int pixelSize, std::string& error);

    const Glyph& glyph(char32_t cp) const;
    // Moves the pen past `g` (kerning included) and returns g's pen x.
    int step(Pen& pen, const Glyph& g) const;
    Line placeLine(const std::vector<Item>& items) const;
    std::vector<Line> layout(std::string_view utf8, int maxWidth) const;
    TextMetrics metricsFor(const std::vector<Line>& lines) const;

    FT_Face face_;
    std::string path_;
    int pixelSize_;
    int ascender_ = 0;
    int descender_ = 0;
    int lineHeight_ = 0;
    mutable std::unordered_map<unsigned, Glyph> glyphs_;
};

} // namespace eng
