/*
 * Draws placeholder pictures whose look depends on the file name and a few manifest details. A row
 * is first turned into a PictureStyle; paint() then finds the rectangle to draw in, fills it as a
 * disc, a border or a solid block, adds the frame marker and writes the name last so that it stays
 * on top. Atlas pages use paintBlock() instead, which shares the outline and label code. The
 * painter itself holds just the font path, and its drawing methods leave it unchanged.
 */
#include "tools/datagen/PlaceholderPainter.h"

#include "platform/text/FontFace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace datagen {

namespace {

// from_chars does not touch its output when it finds no number or one too big for an int, so the
// fallback survives. Trailing text is ignored: "12px" gives 12.
int intDetail(const ManifestRow& row, const char* key, int fallback) {
    if (!row.hasDetail(key)) return fallback;
    const std::string v = row.detail(key);
    int out = fallback;
    std::from_chars(v.data(), v.data() + v.size(), out);
    return out;
}

eng::Color4B parseHex(const std::string& hex) {
    auto byte = [&](size_t at) {
        unsigned v = 0;
        std::from_chars(hex.data() + at, hex.data() + at + 2, v, 16);
        return uint8_t(v);
    };
    return {byte(1), byte(3), byte(5), 255};
}

// f has to lie between 0 and 1 to keep the products within a byte. Fractions are cut off: 201 at
// 0.6 gives 120. Alpha is kept.
eng::Color4B darker(eng::Color4B c, float f) {
    return {uint8_t(c.r * f), uint8_t(c.g * f), uint8_t(c.b * f), c.a};
}

// Weighs the channels by how bright they look, green most. Pure yellow scores about 226 and is
// light; pure red scores about 76 and is dark.
bool isLight(eng::Color4B c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 140.0f; }

// The strips lie inside the rectangle, so an outline never widens the area a picture covers.
void outline(eng::Image& image, int x, int y, int w, int h, int thickness, eng::Color4B colour) {
    image.fillRect(x, y, w, thickness, colour);
    image.fillRect(x, y + h - thickness, w, thickness, colour);
    image.fillRect(x, y, thickness, h, colour);
    image.fillRect(x + w - thickness, y, thickness, h, colour);
}

} // namespace

PictureStyle PictureStyle::fromRow(const ManifestRow& row) {
    PictureStyle s;
    s.margin = intDetail(row, "margin", 0);
    s.hollow = intDetail(row, "hollow", 0);
    if (row.hasDetail("opaque")) {
        const std::string v = row.detail("opaque");
        // Numbers that are absent stay 0, and a rectangle without width or height makes paint()
        // draw nothing.
        int parts[4] = {};
        const char* p = v.data();
        const char* end = v.data() + v.size();
        for (int& part : parts) {
            while (p < end && (*p == ',' || *p == ' ')) ++p;
            // from_chars skips neither commas nor spaces, hence the loop before it. If it meets
            // other text it returns the same position, so the remaining parts stay 0.
            p = std::from_chars(p, end, part).ptr;
        }
        s.hasOpaqueRect = true;
        s.opaqueX = parts[0];
        s.opaqueY = parts[1];
        s.opaqueW = parts[2];
        s.opaqueH = parts[3];
    }
    s.disc = row.detail("shape") == "disc";
    if (row.hasDetail("fill")) {
        s.hasFill = true;
        s.fill = parseHex(row.detail("fill"));
    }
    s.label = row.detail("label", "yes") == "yes";
    if (row.kind == FileKind::Frame) {
        s.frameIndex = intDetail(row, "index", 0);
        // The count is raised to at least index + 1, which keeps the marker inside the picture:
        // index 5 without a count gives 6 frames.
        s.frameCount = std::max(intDetail(row, "count", 1), s.frameIndex + 1);
    }
    return s;
}

PlaceholderPainter::PlaceholderPainter(std::string fontPath) : fontPath_(std::move(fontPath)) {}

// The hash is written out because std::hash may differ between libraries, and colours have to stay
// the same across runs.
eng::Color4B PlaceholderPainter::colourFor(std::string_view name) {
    uint32_t h = 2166136261u; // FNV-1a
    // Reading bytes as unsigned gives names with non-ASCII characters the same hash whether char
    // is signed or not.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    const float hue = float(h % 360u);
    // Shifted hash bits vary saturation (0.45 to 0.84) and brightness (0.70 to 0.95) separately
    // from the hue, so names with close hues can still differ.
    const float sat = 0.45f + float((h >> 9) % 40u) / 100.0f;
    const float val = 0.70f + float((h >> 17) % 26u) / 100.0f;
    const float c = val * sat;
    const float hp = hue / 60.0f;
    // Usual HSV to RGB conversion: c is the strongest channel, x the middle one. Hue 90 gives hp =
    // 1.5 and x = c / 2, so case 1 yields a yellowish green.
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (int(hp)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    const float m = val - c;
    auto to8 = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {to8(r + m), to8(g + m), to8(b + m), 255};
}

eng::Image PlaceholderPainter::paint(const std::string& name, int width, int height,
                                     const PictureStyle& style) const {
    eng::Image image(width, height);
    const eng::Color4B colour = style.hasFill ? style.fill : colourFor(name);
    int x = style.margin, y = style.margin, w = width - 2 * style.margin, h = height - 2 * style.margin;
    if (style.hasOpaqueRect) {
        // The opaque rectangle replaces the margin; the two are not combined.
        x = style.opaqueX, y = style.opaqueY, w = style.opaqueW, h = style.opaqueH;
    }
    if (w <= 0 || h <= 0) return image;

    if (style.disc) {
        // A soft-edged ellipse: particle textures are tinted and blended, and
        // a hard square would show as a square.
        const float cx = x + w / 2.0f, cy = y + h / 2.0f, rx = w / 2.0f, ry = h / 2.0f;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                // Measured from the pixel's centre and scaled by the radii, so distance 1 is the
                // edge of the ellipse whatever its proportions.
                const float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d >= 1.0f) continue;
                // Solid up to half the radius, then fading evenly to the edge: d = 0.75 gives 0.5,
                // stored as alpha 128.
                const float a = d < 0.5f ? 1.0f : (1.0f - d) / 0.5f;
                eng::Color4B p = colour;
                p.a = uint8_t(std::lround(a * 255.0f));
                image.setPixel(px, py, p);
            }
        }
    } else if (style.hollow > 0) {
        // Limited to half of each side so that opposite bands do not overlap. A side of 1 pixel
        // would give 0, which the next line raises to 1.
        const int t = std::min({style.hollow, w / 2, h / 2});
        outline(image, x, y, w, h, std::max(t, 1), colour);
        if (t >= 6) outline(image, x, y, w, h, 2, darker(colour, 0.6f));
    } else {
        image.fillRect(x, y, w, h, colour);
        if (w >= 8 && h >= 8) outline(image, x, y, w, h, 2, darker(colour, 0.6f));
    }

    if (style.frameCount > 0 && !style.disc) {
        // A bar whose place moves with the frame number, so a running frame
        // animation is visibly animating.
        const int barW = std::max(2, w / 20);
        // Centres the bar in its frame's share of the width. With w = 100, frame 1 of 4 has its
        // centre at 37 and a 5 pixel bar starts at x + 35.
        const int barX = x + int((style.frameIndex + 0.5f) / float(style.frameCount) * float(w)) - barW / 2;
        // In a hollow picture the bar is no taller than the top band, so the middle stays clear.
        image.fillRect(std::clamp(barX, x, x + w - barW), y, barW, style.hollow > 0 ? std::min(h, style.hollow) : h,
                       darker(colour, 0.45f));
    }

    if (!style.label || style.disc) return image;
    if (style.hollow > 0) {
        // The middle stays clear for what the frame surrounds; the name goes
        // into the bottom band when that is tall enough to read.
        const int t = std::min({style.hollow, w / 2, h / 2});
        // drawLabel() has its own minimum: with 3 pixels of padding on both sides, text needs a
        // band of at least 13.
        if (t >= 10) drawLabel(image, x + t, y + h - t, w - 2 * t, t, name, colour);
    } else {
        drawLabel(image, x, y, w, h, name, colour);
    }
    return image;
}

void PlaceholderPainter::paintBlock(eng::Image& image, int x, int y, int w, int h, eng::Color4B colour,
                                    const std::string& label) const {
    if (w <= 0 || h <= 0) return;
    image.fillRect(x, y, w, h, colour);
    if (w >= 8 && h >= 8) outline(image, x, y, w, h, 2, darker(colour, 0.6f));
    drawLabel(image, x, y, w, h, label, colour);
}

void PlaceholderPainter::drawLabel(eng::Image& image, int x, int y, int w, int h, const std::string& text,
                                   eng::Color4B background) const {
    const int pad = 3;
    const int innerW = w - 2 * pad, innerH = h - 2 * pad;
    if (innerW < 16 || innerH < 7 || text.empty()) return;
    const eng::Color4B ink = isLight(background) ? eng::Color4B{0, 0, 0, 255} : eng::Color4B{255, 255, 255, 255};

    // File names have few spaces, so lines break after '_', '-', '.' and ' '
    // as well; the engine's own wrapping (which breaks inside words) is the
    // last resort at the smallest size.
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        // The separator stays at the end of its token, so joining tokens restores the name:
        // "coin_01.png" splits into "coin_", "01." and "png".
        token += c;
        if (c == '_' || c == '-' || c == '.' || c == ' ') {
            tokens.push_back(token);
            token.clear();
        }
    }
    if (!token.empty()) tokens.push_back(token);

    // Starts at a third of the inner height to leave room for several lines, then shrinks until
    // the text fits. An inner height of 60 starts at 20. If even size 7 fails, no label is drawn.
    for (int size = std::min(32, std::max(7, innerH / 3)); size >= 7; --size) {
        auto face = eng::FontFace::get(fontPath_, size);
        if (!face) return;
        std::vector<std::string> lines;
        bool tokenTooWide = false;
        for (const std::string& t : tokens) {
            if (!lines.empty() && face->measure(lines.back() + t).width <= innerW) lines.back() += t;
            else lines.push_back(t);
            // Tokens are joined only when the result fits, so a line that is too wide here is a
            // single token.
            if (face->measure(lines.back()).width > innerW) tokenTooWide = true;
        }
        const int lineHeight = face->measure("").lineHeight;
        // A smaller size may still fit the token. At size 7 the whole text is handed to the engine
        // to wrap at innerW.
        if (tokenTooWide && size > 7) continue;
        if (tokenTooWide) lines = {text};
        std::vector<eng::Image> rendered;
        int total = 0;
        for (const std::string& line : lines) {
            rendered.push_back(face->render(line, ink, eng::TextAlign::Center, tokenTooWide ? innerW : 0));
            total += rendered.back().height();
        }
        if (total > innerH || (!tokenTooWide && int(lines.size()) * lineHeight > innerH)) continue;
        // Centres the stack of lines by its rendered height; each line is then centred by its own
        // width.
        int top = y + (h - total) / 2;
        for (const eng::Image& glyphs : rendered) {
            image.blit(glyphs, x + (w - glyphs.width()) / 2, top);
            top += glyphs.height();
        }
        return;
    }
}

} // namespace datagen
