/*
 * Draws quads through the real GL renderer, into small off-screen targets or the frame, and
 * compares the pixels read back with values worked out on the CPU. Other tests count draw calls to
 * check what is batched, split or dropped. Targets form a stack: a test pushes one, draws, pops it
 * and then reads it. World coordinates have y running up while images read back have row 0 at the
 * top, so expected rows are mirrored. Comparisons go through a tolerant match because blending
 * rounds.
 */
#include "RenderTestSupport.h"

#include "platform/base/RefPtr.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture2D.h"

#include "tests/platform/files/LogCapture.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

namespace {

using eng::Color4B;
using eng::Image;
using eng::RenderTarget;
using eng::Texture2D;
using rendertest::flippedQuad;
using rendertest::near;
using rendertest::rectQuad;

using Render = rendertest::GLFixture;

// A 4x4 picture whose every texel differs, so a shifted, mirrored or
// filtered sample shows up as a wrong value.
Image distinctPicture() {
    // Red tells the column and green the row: texel (2, 1) is (140, 90, 7). Alpha is 255
    // throughout, which the test of unblended drawing depends on.
    Image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) img.setPixel(x, y, Color4B{uint8_t(40 + x * 50), uint8_t(30 + y * 60), 7, 255});
    return img;
}

// Both quads map one world unit to one pixel, and the texture one texel to one pixel, so each
// pixel has a single exact expected value.
TEST_F(Render, SolidAndTexturedQuadsLandExactlyInATarget) {
    RenderTarget* target = RenderTarget::create(8, 8);
    ASSERT_NE(target, nullptr);
    const Image picture = distinctPicture();
    Texture2D* tex = Texture2D::createFromImage(picture, "distinct");

    renderer->pushTarget(target);
    draw(nullptr, rectQuad(0, 0, 4, 4, Color4B{200, 100, 50, 255})); // bottom-left quarter
    draw(tex, rectQuad(4, 4, 8, 8));                                  // top-right quarter
    renderer->popTarget();

    const Image got = target->readPixels(); // upright: row 0 is world y 7..8
    ASSERT_EQ(got.width(), 8);
    ASSERT_EQ(got.height(), 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            Color4B want{}; // a new target is transparent
            if (x < 4 && y >= 4) want = Color4B{200, 100, 50, 255};
            // World y 4..8 is image rows 0..3, so the textured quarter is compared row for row,
            // without mirroring.
            if (x >= 4 && y < 4) want = picture.pixel(x - 4, y);
            EXPECT_TRUE(near(got.pixel(x, y), want)) << "at " << x << "," << y;
        }
    }
}

TEST_F(Render, VertexColourMultipliesTheTexture) {
    RenderTarget* target = RenderTarget::create(4, 4);
    Texture2D* tex = Texture2D::createFromImage(distinctPicture(), "distinct");
    renderer->pushTarget(target);
    // ONE, ZERO writes the source as it is, so the result shows the multiplication alone, free of
    // any blending with the target.
    draw(tex, rectQuad(0, 0, 4, 4, Color4B{255, 128, 0, 255}), {eng::blend::ONE, eng::blend::ZERO});
    renderer->popTarget();
    const Image got = target->readPixels();
    const Color4B texel = distinctPicture().pixel(2, 1);
    // For texel (140, 90, 7) the tint leaves red at 140, takes green to 90 * 128 / 255 = 45 and
    // blue to 0.
    EXPECT_TRUE(near(got.pixel(2, 1), Color4B{texel.r, uint8_t(std::lround(texel.g * 128 / 255.0)), 0, 255}));
}

TEST_F(Render, MaskPassErasesAlphaAndKeepsColours) {
    // The mask node's pass: an opaque picture, then a mask drawn with
    // (ZERO, ONE_MINUS_SRC_ALPHA) into the alpha channel only.
    const uint8_t maskAlpha[4] = {0, 64, 128, 255};
    Image mask(4, 1);
    // The mask's strong magenta would be visible in the result if its colour reached the target.
    for (int x = 0; x < 4; ++x) mask.setPixel(x, 0, Color4B{255, 0, 255, maskAlpha[x]});
    Texture2D* maskTex = Texture2D::createFromImage(mask, "mask");

    RenderTarget* target = RenderTarget::create(4, 1);
    renderer->pushTarget(target);
    renderer->clear({0, 0, 0, 0});
    draw(nullptr, rectQuad(0, 0, 4, 1, Color4B{10, 200, 30, 255}));
    // The opaque quad must be sent before the mask changes; were it still waiting, it would lose
    // its colour. Switching the mask therefore ends the batch.
    renderer->setColorMask(false, false, false, true);
    draw(maskTex, rectQuad(0, 0, 4, 1), {eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA});
    // The mask stays in force until it is set again, so all channels are turned back on for
    // whatever is drawn next.
    renderer->setColorMask(true, true, true, true);
    renderer->popTarget();

    const Image got = target->readPixels();
    for (int x = 0; x < 4; ++x) {
        // The target's alpha of 255 is scaled by one minus the mask's: mask 64 leaves 191 and mask
        // 128 leaves 127. Colours are expected unchanged even where alpha falls to 0.
        const auto alpha = uint8_t(std::lround(255.0 * (1.0 - maskAlpha[x] / 255.0)));
        EXPECT_TRUE(near(got.pixel(x, 0), Color4B{10, 200, 30, alpha})) << "mask alpha " << int(maskAlpha[x]);
    }
}

TEST_F(Render, StraightAlphaBlendOverOpaqueAndTransparentTargets) {
    struct Case {
        Color4B dst, src;
    };
    const Case cases[] = {
        {{50, 100, 150, 255}, {250, 50, 0, 128}},
        {{50, 100, 150, 255}, {250, 50, 0, 255}},
        {{50, 100, 150, 255}, {250, 50, 0, 0}},
        // Onto transparent black: GL's factors apply to alpha too (a * a).
        {{0, 0, 0, 0}, {250, 50, 0, 128}},
    };
    for (const Case& c : cases) {
        RenderTarget* target = RenderTarget::create(2, 2);
        renderer->pushTarget(target);
        renderer->clear({c.dst.r / 255.f, c.dst.g / 255.f, c.dst.b / 255.f, c.dst.a / 255.f});
        draw(nullptr, rectQuad(0, 0, 2, 2, c.src));
        renderer->popTarget();
        const double a = c.src.a / 255.0;
        // The same factors apply to all four channels. For the first case a is about 0.502, so red
        // is 250 * 0.502 + 50 * 0.498 = 150 and alpha is 128 * 0.502 + 255 * 0.498 = 191. Over
        // transparent black, alpha comes to 64.
        auto mix = [a](int s, int d) { return uint8_t(std::lround(s * a + d * (1 - a))); };
        const Color4B want{mix(c.src.r, c.dst.r), mix(c.src.g, c.dst.g), mix(c.src.b, c.dst.b),
                           mix(c.src.a, c.dst.a)};
        EXPECT_TRUE(near(target->readPixels().pixel(1, 1), want)) << "src alpha " << int(c.src.a);
    }
}

TEST_F(Render, ConsecutiveQuadsWithSameTextureAndBlendShareADrawCall) {
    Texture2D* a = Texture2D::createFromImage(distinctPicture(), "a");
    // Holds the same pixels as the first texture, so only the texture's identity can split the
    // batch.
    Texture2D* b = Texture2D::createFromImage(distinctPicture(), "b");
    const eng::Quad q = rectQuad(0, 0, 10, 10);
    struct Case {
        const char* what;
        Texture2D* second;
        eng::BlendFunc secondBlend;
        bool maskBetween;
        int calls;
    };
    // Each row gives the second quad's state and the number of draw calls expected for the pair.
    // The first quad is the same each time: textured, with the default blend.
    const Case cases[] = {
        {"same texture, same blend", a, eng::kDefaultBlend, false, 1},
        {"other texture", b, eng::kDefaultBlend, false, 2},
        {"other blend", a, eng::kAdditiveBlend, false, 2},
        {"solid after textured", nullptr, eng::kDefaultBlend, false, 2},
        {"colour mask switched between", a, eng::kDefaultBlend, true, 2},
    };
    for (const Case& c : cases) {
        renderer->resetDrawCallCount();
        draw(a, q);
        // All channels are set on here, and two calls are still expected: setting the mask is
        // enough to end a batch, whatever its value.
        if (c.maskBetween) renderer->setColorMask(true, true, true, true);
        draw(c.second, q, c.secondBlend);
        // A change sends the batch before it; the last batch waits for the flush.
        EXPECT_EQ(renderer->drawCallCount(), c.calls - 1) << c.what;
        renderer->flush();
        EXPECT_EQ(renderer->drawCallCount(), c.calls) << c.what;
    }
    // Solid quads batch with each other as well.
    renderer->resetDrawCallCount();
    const eng::Quad many[3] = {q, q, q};
    // Three quads passed together and one passed alone, four in all, must go out as one call.
    renderer->drawQuads(nullptr, many, 3, eng::kDefaultBlend);
    draw(nullptr, q);
    renderer->flush();
    EXPECT_EQ(renderer->drawCallCount(), 1);
}

TEST_F(Render, DesignSpaceFillsTheFrameIndependentlyInXAndY) {
    // 1024 x 768 onto 256 x 96: a world unit is 1/4 pixel across, 1/8 up.
    renderer->clear({0, 0, 1, 1});
    // In pixels this is columns 512 / 4 = 128 to 255 and, counted from the top, rows 0 to 47.
    draw(nullptr, rectQuad(512, 384, 1024, 768, Color4B{255, 0, 0, 255})); // top-right quarter
    // No flush comes before this, so reading the pixels has to send the waiting quad first.
    const Image frame = renderer->readPixels();
    ASSERT_EQ(frame.width(), kFrameW);
    ASSERT_EQ(frame.height(), kFrameH);
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    // The two red samples are opposite corners of the quarter; the blue ones at column 127 and row
    // 48 lie just outside it, so an edge off by one pixel fails.
    EXPECT_TRUE(near(frame.pixel(128, 0), red));
    EXPECT_TRUE(near(frame.pixel(255, 47), red));
    EXPECT_TRUE(near(frame.pixel(127, 0), blue));
    EXPECT_TRUE(near(frame.pixel(128, 48), blue));
    EXPECT_TRUE(near(frame.pixel(0, 95), blue));
}

TEST_F(Render, TargetsNestAndRestoreTheOuterProjection) {
    RenderTarget* outer = RenderTarget::create(4, 4);
    RenderTarget* inner = RenderTarget::create(2, 2);
    renderer->pushTarget(outer);
    // Pushed before anything is drawn into the outer target, which must then be bound again by the
    // pop.
    renderer->pushTarget(inner);
    draw(nullptr, rectQuad(0, 0, 2, 2, Color4B{0, 255, 0, 255})); // fills the inner target
    renderer->popTarget();
    draw(nullptr, rectQuad(0, 0, 1, 1, Color4B{255, 0, 0, 255})); // one pixel of the outer
    renderer->popTarget();
    renderer->popTarget(); // one too many: logged and ignored

    EXPECT_TRUE(near(inner->readPixels().pixel(0, 0), Color4B{0, 255, 0, 255}));
    const Image o = outer->readPixels();
    // World pixel (0, 0) is image row 3. If the inner 2 x 2 projection were still in force, one
    // unit would cover two pixels of the outer target, and the neighbours checked next would be
    // red as well.
    EXPECT_TRUE(near(o.pixel(0, 3), Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(near(o.pixel(1, 3), Color4B{}));
    EXPECT_TRUE(near(o.pixel(0, 2), Color4B{}));
}

TEST_F(Render, TargetTextureShowsUpsideDownUnlessFlipped) {
    RenderTarget* capture = RenderTarget::create(4, 4);
    renderer->pushTarget(capture);
    draw(nullptr, rectQuad(0, 0, 4, 2, Color4B{255, 0, 0, 255})); // red along the bottom
    renderer->popTarget();
    // This reference keeps the texture alive through the drain below, once the target has given up
    // its own.
    eng::RefPtr<Texture2D> tex = capture->texture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->pixelsWide(), 4);
    // The texture outlives its target, as a sprite made from a capture does.
    capture = nullptr;
    eng::AutoreleasePool::instance().drain();

    RenderTarget* plain = RenderTarget::create(4, 4);
    RenderTarget* flipped = RenderTarget::create(4, 4);
    renderer->pushTarget(plain);
    // The plain quad puts v 0 at its top edge, which suits an uploaded picture whose first row is
    // its top. A target's v 0 is its bottom row, so the red bottom shows at the top.
    draw(tex.get(), rectQuad(0, 0, 4, 4));
    renderer->popTarget();
    renderer->pushTarget(flipped);
    draw(tex.get(), flippedQuad(0, 0, 4, 4));
    renderer->popTarget();

    const Color4B red{255, 0, 0, 255};
    EXPECT_TRUE(near(plain->readPixels().pixel(1, 0), red)) << "unflipped: the bottom shows at the top";
    EXPECT_TRUE(near(plain->readPixels().pixel(1, 3), Color4B{}));
    EXPECT_TRUE(near(flipped->readPixels().pixel(1, 3), red));
    EXPECT_TRUE(near(flipped->readPixels().pixel(1, 0), Color4B{}));
    // image() of a target texture is in texture order: row 0 = v 0 = the bottom.
    EXPECT_TRUE(near(tex->image().pixel(1, 0), red));
}

TEST_F(Render, SavedFrameAndTargetReadBackAsDrawn) {
    const std::string dir = rendertest::scratchDir("save");
    renderer->clear({0, 0, 0, 1});
    draw(nullptr, rectQuad(0, 0, 512, 768, Color4B{0, 255, 0, 255})); // left half
    ASSERT_TRUE(renderer->saveFrame(dir + "frame.png"));
    Image loaded;
    ASSERT_TRUE(loaded.loadPng(dir + "frame.png"));
    const Image frame = renderer->readPixels();
    ASSERT_EQ(loaded.width(), frame.width());
    ASSERT_EQ(loaded.height(), frame.height());
    // PNG is lossless, so the bytes are compared exactly instead of with the tolerance used for
    // drawn colours.
    EXPECT_EQ(std::vector<uint8_t>(loaded.data(), loaded.data() + loaded.dataSize()),
              std::vector<uint8_t>(frame.data(), frame.data() + frame.dataSize()));
    EXPECT_TRUE(near(loaded.pixel(0, 0), Color4B{0, 255, 0, 255}));
    EXPECT_TRUE(near(loaded.pixel(200, 50), Color4B{0, 0, 0, 255}));

    // Unequal sides, and a single coloured corner, so swapped dimensions or a picture saved upside
    // down would show.
    RenderTarget* target = RenderTarget::create(3, 2);
    renderer->pushTarget(target);
    draw(nullptr, rectQuad(0, 1, 1, 2, Color4B{9, 8, 7, 255})); // top-left pixel
    renderer->popTarget();
    ASSERT_TRUE(target->saveToFile(dir + "target.png"));
    ASSERT_TRUE(loaded.loadPng(dir + "target.png"));
    EXPECT_TRUE(near(loaded.pixel(0, 0), Color4B{9, 8, 7, 255}));
    // The untouched pixel must still be transparent after loading, so alpha survives the save.
    EXPECT_TRUE(near(loaded.pixel(0, 1), Color4B{}));
    std::filesystem::remove_all(dir);
}

TEST_F(Render, EndFrameSendsTheBatchAndReportsGLErrors) {
    testing_support::LogCapture log;
    renderer->clear({0, 0, 0, 1});
    draw(nullptr, rectQuad(0, 0, 1024, 768, Color4B{0, 0, 255, 255}));
    renderer->endFrame();
    // Nothing flushed the quad explicitly; the single call comes from the end of the frame.
    EXPECT_EQ(renderer->drawCallCount(), 1);
    EXPECT_EQ(log.errors(), 0u);

    glEnable(0x1234); // an invalid capability: GL_INVALID_ENUM
    renderer->endFrame();
    // 0x0500 is the value of GL_INVALID_ENUM, the error raised by the line above.
    EXPECT_EQ(log.count("GLRenderer: GL error 0x0500"), 1u);
    renderer->endFrame(); // the flag was read and cleared
    EXPECT_EQ(log.errors(), 1u);
    // Logging the error does not disturb drawing: the frame still holds the blue quad.
    EXPECT_TRUE(near(renderer->readPixels().pixel(5, 5), Color4B{0, 0, 255, 255}));
}

TEST_F(Render, OpaquePicturesDrawWithoutBlendingToTheSamePixels) {
    // Under a half-transparent background, so a blended draw would show in alpha.
    RenderTarget* target = RenderTarget::create(8, 4);
    const Image picture = distinctPicture();
    Texture2D* opaque = Texture2D::createFromImage(picture, "opaque");
    ASSERT_FALSE(opaque->hasTransparency());
    renderer->pushTarget(target);
    renderer->clear({0, 0, 1, 0.5f});
    draw(opaque, rectQuad(0, 0, 4, 4));
    // Blending is switched when a batch is sent, not when a quad is queued, so the GL state can be
    // checked only after the flush.
    renderer->flush();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // A quad below full opacity joins the batch, which then blends as a whole.
    renderer->resetDrawCallCount();
    draw(opaque, rectQuad(0, 0, 4, 4));
    // Same texture and blend function, so it shares the batch; its vertex alpha of 128 is what
    // makes blending necessary although the texture is opaque.
    draw(opaque, rectQuad(4, 0, 8, 4, Color4B{255, 255, 255, 128}));
    renderer->popTarget();
    EXPECT_EQ(renderer->drawCallCount(), 1);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));

    const Image got = target->readPixels();
    // The opaque quad went through the blended batch this time, yet source alpha 1 gives s * 1 + d
    // * 0, so the picture's pixels come out unchanged.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_TRUE(near(got.pixel(x, y), picture.pixel(x, y))) << x << "," << y;
    const Color4B texel = picture.pixel(1, 2);
    // Mixes at alpha 128 over the background. Pixel (5, 2) samples texel (1, 2), which is (90,
    // 150, 7): red becomes 45, green 75, and blue 7 * 128 / 255 + 127 = 131 over the blue
    // background.
    const auto half = [](int over, int under) { return uint8_t(std::lround(over * 128 / 255.0 + under * 127 / 255.0)); };
    EXPECT_TRUE(near(got.pixel(5, 2), Color4B{half(texel.r, 0), half(texel.g, 0), half(texel.b, 255),
                                              uint8_t(std::lround(128 * 128 / 255.0 + 128 * 127 / 255.0))}));
}

TEST_F(Render, QuadsThatCannotChangeAPixelAreDropped) {
    const Color4B red{255, 0, 0, 255};
    const Color4B clearRed{255, 0, 0, 0};
    eng::Quad turned = rectQuad(-40, -40, 40, 40, red); // a diamond whose corner reaches into the frame
    // The corner positions are replaced and only the colour is kept. No corner lies inside the
    // frame, two just touch its edges, yet the diamond covers part of it; a check that looked for
    // corners inside would wrongly drop it.
    turned.bl.pos = {0, -60};
    turned.br.pos = {60, 0};
    turned.tl.pos = {-60, 0};
    turned.tr.pos = {0, 60};
    // Touching an edge is not overlapping: a quad ending at x = 0 is dropped, while one reaching x
    // = 1 is drawn. Alpha 0 allows a drop only if the blend then leaves the target as it was; with
    // ONE, ONE the red is still added, so that quad must be sent.
    const struct {
        const char* what;
        eng::Quad quad;
        eng::BlendFunc blend;
        bool drawn;
    } cases[] = {
        {"left of the frame", rectQuad(-50, 10, 0, 20, red), eng::kDefaultBlend, false},
        {"right of the frame", rectQuad(1024, 10, 1100, 20, red), eng::kDefaultBlend, false},
        {"below the frame", rectQuad(10, -30, 20, 0, red), eng::kDefaultBlend, false},
        {"above the frame", rectQuad(10, 768, 20, 800, red), eng::kDefaultBlend, false},
        {"across the edge", rectQuad(-50, 10, 1, 20, red), eng::kDefaultBlend, true},
        {"in the design space beyond the frame's pixels", rectQuad(500, 300, 600, 400, red), eng::kDefaultBlend, true},
        {"turned into the corner", turned, eng::kDefaultBlend, true},
        {"alpha 0, default blend", rectQuad(10, 10, 20, 20, clearRed), eng::kDefaultBlend, false},
        {"alpha 0, mask blend", rectQuad(10, 10, 20, 20, clearRed), {eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA},
         false},
        {"alpha 0, additive blend", rectQuad(10, 10, 20, 20, clearRed), eng::kAdditiveBlend, false},
        {"alpha 0, adding colour", rectQuad(10, 10, 20, 20, clearRed), {eng::blend::ONE, eng::blend::ONE}, true},
    };
    for (const auto& c : cases) {
        renderer->resetDrawCallCount();
        draw(nullptr, c.quad, c.blend);
        renderer->flush();
        EXPECT_EQ(renderer->drawCallCount(), c.drawn ? 1 : 0) << c.what;
    }

    // Inside a target its own rectangle counts, not the frame's.
    RenderTarget* target = RenderTarget::create(16, 16);
    renderer->resetDrawCallCount();
    renderer->pushTarget(target);
    draw(nullptr, rectQuad(20, 20, 30, 30, red));
    // Starts at 15 in a target 16 wide, so it covers just the top-right pixel, read back as (15,
    // 0). The quad before it lies outside the target but would be inside the frame.
    draw(nullptr, rectQuad(15, 15, 30, 30, red));
    renderer->popTarget();
    EXPECT_EQ(renderer->drawCallCount(), 1);
    EXPECT_TRUE(near(target->readPixels().pixel(15, 0), red));
    // Dropped quads do not split a batch either.
    Texture2D* other = Texture2D::createFromImage(distinctPicture(), "other");
    renderer->resetDrawCallCount();
    draw(nullptr, rectQuad(0, 0, 10, 10, red));
    // Uses another texture, so if it were queued the two red quads would go out separately, making
    // three calls in place of one.
    draw(other, rectQuad(-20, 0, -10, 10));
    draw(nullptr, rectQuad(20, 0, 30, 10, red));
    renderer->flush();
    EXPECT_EQ(renderer->drawCallCount(), 1);
}

} // namespace
