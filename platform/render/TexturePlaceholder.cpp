#include "platform/render/TexturePlaceholder.h"

#include "platform/text/FontFace.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

namespace {

// Light enough for dark text, dark enough that the border stands apart from white.
uint8_t channel(uint32_t bits) { return uint8_t(120 + bits % 120); }

// "level_3/balloon.png" -> "level_", "3/", "balloon.", "png".
std::vector<std::string> splitAfterSeparators(const std::string& name) {
    std::vector<std::string> pieces(1);
    for (char c : name) {
        pieces.back().push_back(c);
        if (c == '/' || c == '_' || c == '-' || c == '.' || c == ' ') pieces.emplace_back();
    }
    if (pieces.back().empty()) pieces.pop_back();
    return pieces;
}

} // namespace

Color4B placeholderColor(const std::string& name) {
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return Color4B{channel(h), channel(h >> 8), channel(h >> 16), 255};
}

Image makePlaceholderImage(const std::string& name, int width, int height) {
    const Color4B fill = placeholderColor(name);
    const Color4B border{uint8_t(fill.r / 3), uint8_t(fill.g / 3), uint8_t(fill.b / 3), 255};
    Image img(width, height, border);
    const int edge = std::max(1, std::min(width, height) / 25);
    img.fillRect(edge, edge, width - 2 * edge, height - 2 * edge, fill);

    const int margin = edge + 2;
    const int maxW = width - 2 * margin;
    const int maxH = height - 2 * margin;
    if (name.empty() || maxW < 6 || maxH < 6) return img;

    // The largest size (within reason) at which the name fits inside the
    // border, broken after path and word separators so that it stays readable.
    const std::vector<std::string> pieces = splitAfterSeparators(name);
    const int largest = std::clamp(std::min(width, height) / 6, 6, 40);
    for (int size = largest; size >= 6; --size) {
        auto face = FontFace::get(FontFace::kFallbackPath, size);
        if (!face) return img;
        std::string text;
        std::string line;
        bool fits = true;
        for (const std::string& piece : pieces) {
            if (!line.empty() && face->measure(line + piece).width > maxW) {
                text += line + "\n";
                line.clear();
            }
            line += piece;
            fits = fits && face->measure(line).width <= maxW;
        }
        text += line;
        // At the smallest size the name is drawn anyway, broken wherever it must be.
        if (size > 6 && (!fits || face->measure(text).height > maxH)) continue;
        const Image ink = face->render(text, Color4B{20, 20, 20, 255}, TextAlign::Center, maxW);
        img.blit(ink, margin + (maxW - ink.width()) / 2, margin + (maxH - ink.height()) / 2);
        break;
    }
    return img;
}

} // namespace eng
