/*
 * Draws a picture as a grid of up to nine quads, where the outer rows and columns keep their size
 * and the middle ones take up the rest. init() stores the texture before it calls setCapInsets(),
 * because the insets are checked against the picture's size. On each draw, split() turns insets
 * and content size into source and drawn spans for one axis, and draw() crosses the two axes and
 * sends the quads in one call.
 */
#include "platform/scene/Scale9Sprite.h"

#include "platform/base/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/TexturedQuad.h"

namespace eng {

namespace {

// One axis of the patch: the three source spans (picture pixels) and the
// three drawn spans (node units), in the order given.
struct Spans {
    float src[3];
    float dst[3];
};

// With caps of 10 and 10, a drawn length of 100 gives 10, 80, 10. A drawn length of 10 is half the
// caps, so it gives 5, 0, 5. The source spans stay the same in both cases.
Spans split(float before, float centre, float after, float drawn) {
    Spans s{{before, centre, after}, {before, 0, after}};
    const float caps = before + after;
    if (drawn >= caps) {
        s.dst[1] = drawn - caps;
    } else if (caps > 0) {
        // A zero or negative length scales the caps to nothing, and draw() then skips the empty
        // cells.
        const float f = drawn > 0 ? drawn / caps : 0;
        s.dst[0] = before * f;
        s.dst[2] = after * f;
    }
    return s;
}

} // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(file, Rect()); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return createWithTexture(TextureCache::instance().addImage(file), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& capInsets) {
    return createWith<Scale9Sprite>(texture, capInsets);
}

bool Scale9Sprite::init(Texture2D* texture, const Rect& capInsets) {
    if (!texture) {
        logError("Scale9Sprite: no texture given");
        return false;
    }
    texture_ = texture;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCapInsets(capInsets);
    setContentSize(getOriginalSize());
    return true;
}

Size Scale9Sprite::getOriginalSize() const { return texture_ ? texture_->contentSize() : Size(); }

void Scale9Sprite::setCapInsets(const Rect& insets) {
    const Size pic = getOriginalSize();
    // A 90 x 60 picture gives the centre (30, 20) with size 30 x 20.
    const Rect thirds(pic.width / 3, pic.height / 3, pic.width / 3, pic.height / 3);
    if (insets.isEmpty()) {
        insets_ = thirds;
        return;
    }
    if (insets.minX() < 0 || insets.minY() < 0 || insets.maxX() > pic.width || insets.maxY() > pic.height) {
        logError("Scale9Sprite: cap insets (%g, %g, %g, %g) lie outside the %g x %g picture '%s'; using thirds",
                 insets.minX(), insets.minY(), insets.size.width, insets.size.height, pic.width, pic.height,
                 texture_ ? texture_->name().c_str() : "");
        insets_ = thirds;
        return;
    }
    insets_ = insets;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!texture_) return;
    const Size pic = getOriginalSize();
    const Size size = getContentSize();
    const Spans cols = split(insets_.minX(), insets_.size.width, pic.width - insets_.maxX(), size.width);
    // Rows from the bottom up in node space; the picture's rows run top-down.
    const Spans rows = split(pic.height - insets_.maxY(), insets_.size.height, insets_.minY(), size.height);

    const Color3B c = getColor();
    const Color4B colour{c.r, c.g, c.b, getOpacity()};
    Quad quads[9];
    size_t n = 0;
    float dstY = 0;
    float srcBottom = pic.height; // picture row at the bottom edge of the current row
    for (int r = 0; r < 3; ++r) {
        float dstX = 0;
        float srcX = 0;
        for (int col = 0; col < 3; ++col) {
            // srcBottom climbs from the picture's height while dstY grows from 0. With three
            // source rows of 20 in a picture 60 high, the source tops are 40, 20 and 0.
            const Rect src(srcX, srcBottom - rows.src[r], cols.src[col], rows.src[r]);
            const Rect dst(dstX, dstY, cols.dst[col], rows.dst[r]);
            if (!src.isEmpty() && !dst.isEmpty())
                quads[n++] = makeQuad(toWorld, dst, texCoordsFor(*texture_, src), colour);
            // The offsets advance for skipped cells too, so the cells after them stay in place.
            srcX += cols.src[col];
            dstX += cols.dst[col];
        }
        srcBottom -= rows.src[r];
        dstY += rows.dst[r];
    }
    if (n) renderer.drawQuads(texture_.get(), quads, n, blend_);
}

} // namespace eng
