/*
 * Opens fonts with FreeType, shares them through a process-wide cache and turns UTF-8 text into
 * positioned glyphs and pixels. Both measure() and render() go through layout(), so the reported
 * size and the drawn image agree. layout() takes glyphs from the face's own cache and advances a
 * Pen with step() to find the breaks; placeLine() then replays the same steps to fix each glyph's
 * x. Positions stay in 26.6 fixed point, 64 units to a pixel, until step() rounds them.
 */
#include "platform/text/FontFace.h"

#include "platform/base/Log.h"
#include "platform/text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace eng {

namespace {

struct FontState {
    FT_Library library = nullptr;
    bool libraryFailed = false;
    // Holds a reference to each face, so a face stays open until clearCache() even when no label
    // uses it.
    std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> cache;
    // Keyed by path alone, so a font that fails at 12 and then at 20 pixels is logged once.
    std::set<std::string> reported;
};

// Never destroyed: faces still held by static objects at exit must find
// their library alive when they close.
FontState& state() {
    static FontState* s = new FontState;
    return *s;
}

FT_Library library() {
    FontState& s = state();
    if (!s.library && !s.libraryFailed) {
        const FT_Error err = FT_Init_FreeType(&s.library);
        if (err) {
            s.library = nullptr;
            s.libraryFailed = true;
            logError("FontFace: FreeType failed to start (error %d); no text can be drawn", err);
        }
    }
    return s.library;
}

// Round 26.6 values to whole pixels, up and down: ceil26(65) is 128 >> 6 = 2, floor26(-65) is -2.
int ceil26(FT_Pos v) { return int((v + 63) >> 6); }
int floor26(FT_Pos v) { return int(v >> 6); }

} // namespace

// Takes ownership of a face whose pixel size is already set, since the metrics are read here. A
// line is at least ascender minus descender tall: 15, -4 and a height of 18 give 19.
FontFace::FontFace(FT_Face face, std::string path, int pixelSize)
    : face_(face), path_(std::move(path)), pixelSize_(pixelSize) {
    const FT_Size_Metrics& m = face_->size->metrics;
    ascender_ = ceil26(m.ascender);
    descender_ = floor26(m.descender);
    lineHeight_ = std::max(ceil26(m.height), ascender_ - descender_);
}

FontFace::~FontFace() {
    FT_Done_Face(face_);
}

std::shared_ptr<FontFace> FontFace::open(const std::string& path, int pixelSize, std::string& error) {
    FT_Library lib = library();
    if (!lib) {
        error = "FreeType is not available";
        return nullptr;
    }
    FT_Face face = nullptr;
    FT_Error err = FT_New_Face(lib, path.c_str(), 0, &face);
    if (err) {
        error = err == FT_Err_Cannot_Open_Resource ? "cannot open the file"
                : err == FT_Err_Unknown_File_Format ? "not a font file"
                                                    : "FreeType error " + std::to_string(err);
        return nullptr;
    }
    err = FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    if (err) {
        FT_Done_Face(face);
        error = "size " + std::to_string(pixelSize) + " is not available (FreeType error " + std::to_string(err) + ")";
        return nullptr;
    }
    return std::shared_ptr<FontFace>(new FontFace(face, path, pixelSize));
}

std::shared_ptr<FontFace> FontFace::get(const std::string& path, int pixelSize) {
    if (pixelSize < 1) {
        logError("FontFace: pixel size %d for '%s' is too small; using 1", pixelSize, path.c_str());
        pixelSize = 1;
    }
    FontState& s = state();
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;

    std::string error;
    std::shared_ptr<FontFace> face = open(path, pixelSize, error);
    if (!face) {
        const bool isFallback = path == kFallbackPath;
        if (s.reported.insert(path).second) {
            if (isFallback) logError("FontFace: cannot use the fallback font '%s': %s", path.c_str(), error.c_str());
            else logError("FontFace: cannot use font '%s' (%s); using '%s'", path.c_str(), error.c_str(), kFallbackPath);
        }
        // Recurses one level at most, because the inner call sees the fallback path. Both keys
        // then share one face. If the fallback fails too, nothing is cached and the next call
        // tries again.
        if (!isFallback) face = get(kFallbackPath, pixelSize);
    }
    // A replaced font is cached too, so later labels in it skip the failing open.
    if (face) s.cache[key] = face;
    return face;
}

void FontFace::clearCache() {
    state().cache.clear();
}

bool FontFace::hasGlyph(char32_t cp) const {
    return FT_Get_Char_Index(face_, FT_ULong(cp)) != 0;
}

// The reference lasts as long as the face: unordered_map does not move its elements when it grows,
// and no entry is erased. Layout keeps pointers to these glyphs on that basis.
const FontFace::Glyph& FontFace::glyph(char32_t cp) const {
    // Keyed by glyph index, so every character the font lacks shares the one
    // "missing glyph" entry.
    const unsigned index = FT_Get_Char_Index(face_, FT_ULong(cp));
    if (auto it = glyphs_.find(index); it != glyphs_.end()) return it->second;

    Glyph g;
    g.index = index;
    const FT_Error err = FT_Load_Glyph(face_, index, FT_LOAD_RENDER);
    // A glyph that fails is cached too, with no ink and zero advance, so it is logged once per
    // face.
    if (err) {
        logError("FontFace: glyph %u of '%s' cannot be drawn (FreeType error %d)", index, path_.c_str(), err);
    } else {
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = slot->advance.x;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        const bool gray = bm.pixel_mode == FT_PIXEL_MODE_GRAY;
        const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
        if ((gray || mono) && bm.width > 0 && bm.rows > 0) {
            g.width = int(bm.width);
            g.rows = int(bm.rows);
            g.coverage.resize(size_t(g.width) * size_t(g.rows));
            const int stride = bm.pitch < 0 ? -bm.pitch : bm.pitch;
            for (int r = 0; r < g.rows; ++r) {
                // A negative pitch stores the rows bottom up.
                const unsigned char* src = bm.buffer + size_t(bm.pitch < 0 ? g.rows - 1 - r : r) * size_t(stride);
                uint8_t* dst = &g.coverage[size_t(r) * size_t(g.width)];
                for (int c = 0; c < g.width; ++c) {
                    // Mono rows pack eight pixels a byte, highest bit first: column 10 is byte 1,
                    // mask 0x20.
                    dst[c] = gray ? src[c] : ((src[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0);
                }
            }
        }
    }
    return glyphs_.emplace(index, std::move(g)).first->second;
}

int FontFace::step(Pen& pen, const Glyph& g) const {
    if (pen.previous && FT_HAS_KERNING(face_)) {
        FT_Vector kern{0, 0};
        if (FT_Get_Kerning(face_, pen.previous->index, g.index, FT_KERNING_DEFAULT, &kern) == 0) {
            pen.position += kern.x;
        }
    }
    // Rounds to the nearest pixel: 95 gives 1, 96 gives 2. The pen itself keeps its fraction, so
    // rounding errors do not add up along the line.
    const int x = int((pen.position + 32) >> 6);
    if (g.width > 0) {
        pen.left = std::min(pen.left, x + g.left);
        pen.right = std::max(pen.right, x + g.left + g.width);
    }
    pen.position += g.advance;
    pen.right = std::max(pen.right, ceil26(pen.position));
    pen.previous = &g;
    return x;
}

FontFace::Line FontFace::placeLine(const std::vector<Item>& items) const {
    Line line;
    Pen pen;
    line.glyphs.reserve(items.size());
    for (const Item& item : items) line.glyphs.push_back({item.glyph, step(pen, *item.glyph)});
    line.left = pen.left;
    line.right = pen.right;
    return line;
}

// Breaks greedily, keeping the unfinished line in items and its extent in pen. The result has at
// least one line, as the last emit() runs even for empty text.
std::vector<FontFace::Line> FontFace::layout(std::string_view utf8, int maxWidth) const {
    const bool wrap = maxWidth > 0;
    std::vector<Line> lines;
    std::vector<Item> items;
    Pen pen; // extent of `items`, kept as they grow so wrapping is not quadratic
    size_t lastSpace = 0;
    bool hasSpace = false;

    // Replays the carried-over glyphs on a fresh pen, as their offsets change at a line start.
    // They follow the last space, so they contain none.
    auto restart = [&](std::vector<Item> rest) {
        items = std::move(rest);
        pen = Pen{};
        for (const Item& item : items) step(pen, *item.glyph);
        hasSpace = false;
    };
    auto emit = [&]() {
        // Spaces at a wrapped edge would only push the line past the width.
        if (wrap) {
            while (!items.empty() && items.back().cp == U' ') items.pop_back();
        }
        lines.push_back(placeLine(items));
    };

    const std::u32string text = Utf8::decode(utf8);
    for (char32_t cp : text) {
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            emit();
            restart({});
            continue;
        }
        const Glyph& g = glyph(cp);
        // Spaces do not start a wrap; they may run past the width, and emit() trims them if they
        // end the line.
        if (wrap && cp != U' ') {
            // Breaks at most twice: first at the last space, then, if the carried-over word with
            // this glyph is still too wide, between characters. An empty line accepts a glyph of
            // whatever width, which ends the loop.
            for (;;) {
                if (items.empty()) break;
                // Tried on a copy, because the real step comes after the loop and would otherwise
                // count g twice.
                Pen trial = pen;
                step(trial, g);
                if (trial.right - trial.left <= maxWidth) break;
                std::vector<Item> rest;
                if (hasSpace) {
                    // For "aa bb" lastSpace is 2: "bb" moves on, "aa" stays, and the space itself
                    // is dropped.
                    rest.assign(items.begin() + ptrdiff_t(lastSpace) + 1, items.end());
                    items.resize(lastSpace);
                }
                emit();
                restart(std::move(rest));
            }
        }
        step(pen, g);
        items.push_back({cp, &g});
        if (cp == U' ') {
            lastSpace = items.size() - 1;
            hasSpace = true;
        }
    }
    emit();
    return lines;
}

TextMetrics FontFace::metricsFor(const std::vector<Line>& lines) const {
    TextMetrics m;
    for (const Line& line : lines) m.width = std::max(m.width, line.width());
    m.lineCount = int(lines.size());
    m.lineHeight = lineHeight_;
    m.height = m.lineCount * lineHeight_;
    m.ascender = ascender_;
    m.descender = descender_;
    return m;
}

TextMetrics FontFace::measure(std::string_view utf8, int maxWidth) const {
    return metricsFor(layout(utf8, maxWidth));
}

Image FontFace::render(std::string_view utf8, Color4B color, TextAlign align, int maxWidth) const {
    const std::vector<Line> lines = layout(utf8, maxWidth);
    const TextMetrics m = metricsFor(lines);
    Image image(m.width, m.height, Color4B{color.r, color.g, color.b, 0});
    if (image.empty()) return image;

    // Coverage is gathered first so that glyphs brought together by kerning
    // add up instead of the later one overwriting the earlier.
    std::vector<uint8_t> coverage(size_t(m.width) * size_t(m.height), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        int offset = 0;
        if (align == TextAlign::Center) offset = (m.width - line.width()) / 2;
        else if (align == TextAlign::Right) offset = m.width - line.width();
        // line.left is zero or negative; subtracting it brings ink that overhangs the origin back
        // inside: -2 puts the origin at column 2 of a left-aligned line.
        const int originX = offset - line.left;
        const int baseline = int(i) * lineHeight_ + ascender_;
        for (const PlacedGlyph& pg : line.glyphs) {
            const Glyph& g = *pg.glyph;
            const int gx = originX + pg.x + g.left;
            const int gy = baseline - g.top;
            for (int r = std::max(0, -gy); r < g.rows && gy + r < m.height; ++r) {
                for (int c = std::max(0, -gx); c < g.width && gx + c < m.width; ++c) {
                    const unsigned a = g.coverage[size_t(r) * size_t(g.width) + size_t(c)];
                    if (a == 0) continue;
                    uint8_t& dst = coverage[size_t(gy + r) * size_t(m.width) + size_t(gx + c)];
                    // Combines as dst + a - dst * a / 255, which cannot pass 255: 128 over 128
                    // gives 192.
                    dst = uint8_t(dst + a - (dst * a + 127) / 255);
                }
            }
        }
    }
    uint8_t* px = image.data();
    for (size_t i = 0; i < coverage.size(); ++i) {
        // Adding 127 rounds to nearest: coverage 128 at alpha 128 gives 64.
        px[i * 4 + 3] = uint8_t((coverage[i] * unsigned(color.a) + 127) / 255);
    }
    return image;
}

} // namespace eng
