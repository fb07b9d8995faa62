/*
 * Turns a string and a font into one white texture and draws it as a single tinted quad. Setters
 * return early on an equal value; otherwise they store it and mark the texture stale, and those
 * that affect the size also measure the text at once. A new font name or size goes through
 * reloadFace() before relayout(), because measuring needs the new face. The rendering waits for
 * getTexture(), which draw() calls, so the content size is right straight after a setter while
 * several changes between two frames cost one render.
 */
#include "platform/scene/Label.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TexturedQuad.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Halves round away from zero: 12.5 gives 13. Zero, 0.4 and negative sizes all end at 1.
int pixelSizeFor(float fontSize) { return std::max(1, int(std::lround(fontSize))); }

// 0 means no wrapping. Fractions are dropped, so a width of 120.9 wraps at 120.
int wrapWidth(Size dimensions) { return dimensions.width > 0 ? int(dimensions.width) : 0; }

bool hasExtension(const std::string& name) {
    const auto slash = name.find_last_of('/');
    const auto dot = name.find_last_of('.');
    // Only a dot after the last slash counts: "v1.2/Cars" has no extension, "v1.2/Cars.ttf" has
    // one.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

} // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlign::Left);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                     TextAlign hAlign) {
    return createWith<Label>(text, fontName, fontSize, dimensions, hAlign);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                 TextAlign hAlign) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    align_ = hAlign;
    // Must come before relayout(), which measures nothing without a face.
    reloadFace();
    if (!face_) {
        logError("Label: no font at all for '%s' (not even the fallback)", fontName.c_str());
        return false;
    }
    relayout();
    return true;
}

std::string Label::resolveFontFile(const std::string& fontName) {
    // No name asks for the default font; that is no fault worth a log line.
    if (fontName.empty()) return FontFace::kFallbackPath;
    FileUtils& files = FileUtils::instance();
    std::vector<std::string> candidates{fontName, "fonts/" + fontName};
    if (!hasExtension(fontName)) {
        for (const char* ext : {".ttf", ".otf"}) {
            candidates.push_back(fontName + ext);
            candidates.push_back("fonts/" + fontName + ext);
        }
    }
    // The first hit wins. "Cars" is tried as Cars, fonts/Cars, Cars.ttf, fonts/Cars.ttf, Cars.otf,
    // then fonts/Cars.otf.
    for (const std::string& c : candidates)
        if (files.isFileExist(c)) return files.fullPathFor(c);
    return fontName;
}

std::string Label::fontPath() const { return face_ ? face_->path() : std::string(); }

void Label::reloadFace() {
    auto face = FontFace::get(resolveFontFile(fontName_), pixelSizeFor(fontSize_));
    // Keep the face in use when even the fallback fails: the label stays readable.
    if (face) face_ = std::move(face);
}

void Label::relayout() {
    textureDirty_ = true;
    if (!face_) return;
    const TextMetrics m = face_->measure(text_, wrapWidth(dimensions_));
    // Each axis is chosen on its own: dimensions of 200 x 0 and text measuring 180 x 48 give a
    // content size of 200 x 48.
    Node::setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : float(m.width),
                              dimensions_.height > 0 ? dimensions_.height : float(m.height)));
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    reloadFace();
    relayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    reloadFace();
    relayout();
}

void Label::setDimensions(Size dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    // Alignment shifts the lines but not the measured size, so a new render is enough.
    textureDirty_ = true;
}

Texture2D* Label::getTexture() {
    if (textureDirty_) {
        // Cleared before rendering, so a text that yields no image is not tried again on each
        // draw.
        textureDirty_ = false;
        // Dropped first, or a label set to an empty text would go on showing the old one.
        texture_.reset();
        if (face_) {
            const Image image = face_->render(text_, Color4B{255, 255, 255, 255}, align_, wrapWidth(dimensions_));
            if (!image.empty()) texture_ = Texture2D::createFromImage(image, "label: " + text_);
        }
    }
    return texture_.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    const Size box = getContentSize();
    const float w = float(texture->pixelsWide());
    // Rows that do not fit in a fixed-height box are cut at its bottom.
    const float h = std::min(float(texture->pixelsHigh()), box.height);
    if (h <= 0) return;
    float x = 0;
    // The render aligned the lines with each other; this places the whole block in the box. A 150
    // wide texture in a 200 wide box starts at 25 when centred and at 50 when right-aligned.
    if (align_ == TextAlign::Center) x = (box.width - w) / 2;
    else if (align_ == TextAlign::Right) x = box.width - w;
    const Color3B c = getColor();
    // y points up, so box.height - h puts the text at the top: 20 rows in a box 60 high start at y
    // = 40.
    const Quad q = makeQuad(toWorld, Rect(x, box.height - h, w, h), texCoordsFor(*texture, Rect(0, 0, w, h)),
                            Color4B{c.r, c.g, c.b, getOpacity()});
    renderer.drawQuads(texture, &q, 1, blend_);
}

} // namespace eng
