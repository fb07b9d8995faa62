/*
 * Checks a sprite's size, texture area, bounding box and the quad it draws. Pictures are written
 * by the fixture and loaded through the texture cache, so sprites and tests can compare texture
 * pointers directly. Geometry is checked in two ways: through boundingBox(), and through the
 * vertices that visit() hands to the recording renderer.
 */
#include "NodeTestSupport.h"

#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrame.h"

namespace {

using eng::Rect;
using eng::Size;
using eng::Sprite;
using eng::Texture2D;
using eng::TextureCache;
using eng::Vec2;
using nodetest::vertexIs;

using SpriteTest = nodetest::NodeFixture;

TEST_F(SpriteTest, TakesThePictureSizeOrThePlaceholderForAMissingFile) {
    writePng("card.png", 30, 20);
    Sprite* s = Sprite::create("card.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 30, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Asking the cache for the same name again must return the very texture the sprite holds,
    // which shows that the sprite loaded it through the cache.
    EXPECT_EQ(s->getTexture(), TextureCache::instance().addImage("card.png"));

    testing_support::LogCapture log;
    Sprite* missing = Sprite::create("absent.png");
    ASSERT_NE(missing->getTexture(), nullptr);
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
    // A missing file still gives a usable sprite: it takes the size of the square placeholder, and
    // the file's name is logged once.
    const float p = float(Texture2D::kPlaceholderSize);
    EXPECT_EQ(missing->getContentSize(), Size(p, p));
    EXPECT_EQ(log.count("absent.png"), 1u);
}

TEST_F(SpriteTest, NullTextureOrFrameGivesAnEmptySpriteThatDrawsNothing) {
    testing_support::LogCapture log;
    Sprite* a = Sprite::createWithTexture(nullptr);
    Sprite* b = Sprite::createWithSpriteFrame(nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(log.errors(), 2u);
    EXPECT_EQ(a->getContentSize(), Size());
    // Calls draw() directly rather than visit(), so it is the sprite's own drawing that has to
    // cope with having no texture.
    a->draw(recorder, eng::AffineTransform::identity());
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(SpriteTest, SetTextureKeepsSizeAndRectWhileRectAndFrameChangeBoth) {
    writePng("small.png", 30, 20);
    writePng("big.png", 60, 40);
    Sprite* s = Sprite::create("small.png");
    Texture2D* big = TextureCache::instance().addImage("big.png");

    // The new texture is 60 x 40, yet size and rectangle stay at 30 x 20. Swapping a texture alone
    // therefore shows just a part of a larger picture; code that wants all of it must set the
    // rectangle too.
    s->setTexture(big);
    EXPECT_EQ(s->getTexture(), big);
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 30, 20));

    s->setTextureRect(Rect(5, 5, 10, 12));
    EXPECT_EQ(s->getContentSize(), Size(10, 12));

    eng::SpriteFrame* frame = eng::SpriteFrame::create(TextureCache::instance().addImage("small.png"), Rect(2, 3, 8, 9));
    // At this point the sprite shows another texture and another rectangle. setDisplayFrame() has
    // to change both, and the content size follows the frame's 8 x 9 rectangle.
    EXPECT_FALSE(s->isFrameDisplayed(frame));
    s->setDisplayFrame(frame);
    EXPECT_TRUE(s->isFrameDisplayed(frame));
    EXPECT_EQ(s->getTexture(), frame->getTexture());
    EXPECT_EQ(s->getContentSize(), Size(8, 9));
    // Whatever frame object displayFrame() returns must describe what is showing now, so it can be
    // kept and set again later.
    EXPECT_TRUE(s->isFrameDisplayed(s->displayFrame()));
}

TEST_F(SpriteTest, BoundingBoxFollowsScaleAndRotationAroundTheAnchor) {
    writePng("card.png", 30, 20);
    struct Case {
        float scaleX, scaleY, rotation;
        Rect box;
    };
    // The centre anchor stays at (100, 50), so the unscaled box starts at 100 - 15 = 85 and 50 -
    // 10 = 40. Scale applies before rotation: with scale (2, 1) and 90 degrees, 30 x 20 becomes 60
    // x 20 and then 20 x 60, which starts at 100 - 10 = 90 and 50 - 30 = 20. A scale of 0 leaves
    // an empty box at the position.
    const Case cases[] = {
        {1, 1, 0, Rect(85, 40, 30, 20)},
        {2, 2, 0, Rect(70, 30, 60, 40)},
        {0.5f, 1, 0, Rect(92.5f, 40, 15, 20)},
        {-1, 1, 0, Rect(85, 40, 30, 20)}, // mirrored in place
        {1, 1, 90, Rect(90, 35, 20, 30)},
        {2, 1, 90, Rect(90, 20, 20, 60)},
        {0, 0, 0, Rect(100, 50, 0, 0)},
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::create("card.png");
        s->setPosition(100, 50);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        const Rect b = s->boundingBox();
        EXPECT_NEAR(b.minX(), c.box.minX(), 1e-3) << c.scaleX << "," << c.scaleY << "," << c.rotation;
        EXPECT_NEAR(b.minY(), c.box.minY(), 1e-3) << c.scaleX << "," << c.scaleY << "," << c.rotation;
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3) << c.scaleX << "," << c.scaleY << "," << c.rotation;
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3) << c.scaleX << "," << c.scaleY << "," << c.rotation;
    }
}

TEST_F(SpriteTest, DrawsOneQuadOfTheRectWithFlipsColourOpacityAndBlend) {
    writePng("sheet.png", 40, 20);
    Texture2D* tex = TextureCache::instance().addImage("sheet.png");
    // The right half's top part: u 0.5..0.75, v 0..0.5 (v 0 is the picture's top row).
    Sprite* s = Sprite::createWithTexture(tex, Rect(20, 0, 10, 10));
    s->setPosition(100, 100);
    s->setColor({10, 20, 30});
    s->setOpacity(128);

    struct Case {
        bool flipX, flipY;
        float uLeft, uRight, vTop, vBottom;
    };
    // The rectangle covers x 20 to 30 of 40 and y 0 to 10 of 20, giving u 0.5 to 0.75 and v 0 to
    // 0.5. A flip just swaps the two ends of its own axis, so flipX leaves v alone and flipY
    // leaves u alone.
    const Case cases[] = {
        {false, false, 0.5f, 0.75f, 0, 0.5f},
        {true, false, 0.75f, 0.5f, 0, 0.5f},
        {false, true, 0.5f, 0.75f, 0.5f, 0},
        {true, true, 0.75f, 0.5f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        // Emptied on each round, so that calls[0] is the draw made with this round's flips.
        recorder.calls.clear();
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        s->visit(recorder, eng::AffineTransform::identity());
        ASSERT_EQ(recorder.calls.size(), 1u);
        const auto& call = recorder.calls[0];
        EXPECT_EQ(call.texture, tex);
        EXPECT_EQ(call.blend, eng::kDefaultBlend);
        ASSERT_EQ(call.quads.size(), 1u);
        const eng::Quad& q = call.quads[0];
        // The anchor (the centre) sits on the position; flipping leaves the geometry.
        EXPECT_TRUE(vertexIs(q.bl, 95, 95, c.uLeft, c.vBottom)) << c.flipX << c.flipY;
        EXPECT_TRUE(vertexIs(q.br, 105, 95, c.uRight, c.vBottom)) << c.flipX << c.flipY;
        EXPECT_TRUE(vertexIs(q.tl, 95, 105, c.uLeft, c.vTop)) << c.flipX << c.flipY;
        EXPECT_TRUE(vertexIs(q.tr, 105, 105, c.uRight, c.vTop)) << c.flipX << c.flipY;
        // Opacity arrives as the vertex alpha, and the colour is passed on as set, not multiplied
        // by the opacity.
        EXPECT_EQ(q.tr.color, (eng::Color4B{10, 20, 30, 128}));
    }

    recorder.calls.clear();
    s->setBlendFunc(eng::kAdditiveBlend);
    // A hidden sprite must hand over nothing at all. Showing it again draws with the blend
    // function that was set before it was hidden.
    s->setVisible(false);
    s->visit(recorder, eng::AffineTransform::identity());
    EXPECT_TRUE(recorder.calls.empty());
    s->setVisible(true);
    s->visit(recorder, eng::AffineTransform::identity());
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].blend, eng::kAdditiveBlend);
}

} // namespace
