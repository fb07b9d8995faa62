/*
 * Checks what MaskNode really draws by reading pixels back from its texture. The fixture creates a
 * GL context and a renderer of window size and makes that renderer current, and each test then
 * builds a node from two solid squares, calls mask() and copies the result into an image. Where no
 * headless GL is available the tests are skipped.
 */
#include "Classes/core/MaskNode.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <memory>

namespace {

using testing_support::EngineFixture;

// The mask node with real pixels: a headless GL context, the picture and the
// mask drawn at their own window positions into the window-sized texture.
class MaskNodePixelTest : public EngineFixture {
protected:
    // The skip returns from here with the renderer still null. TearDown() runs all the same, and
    // resetting the empty pointers does nothing.
    void SetUp() override {
        EngineFixture::SetUp();
        context = eng::GLContext::create(1024, 768);
        if (!context) GTEST_SKIP() << "no headless GL on this machine";
        renderer = eng::GLRenderer::create(*context);
        eng::Renderer::setCurrent(renderer.get());
    }
    // Takes things down in reverse: the director is reset while the renderer is still current, the
    // renderer is unregistered before it is destroyed, and the context it was created on goes
    // last.
    void TearDown() override {
        eng::Director::instance().reset();
        eng::Renderer::setCurrent(nullptr);
        renderer.reset();
        context.reset();
    }
    static eng::Sprite* solid(const char* key, eng::Color4B c, int size) {
        eng::Image image(size, size, c);
        eng::Sprite* s = eng::Sprite::createWithTexture(eng::Texture2D::createFromImage(image, key));
        s->setPosition(512, 384);
        return s;
    }
    // Allows a difference of one per channel, since blending in 8 bits may round either way.
    static bool near(eng::Color4B got, eng::Color4B want) {
        auto ok = [](int a, int b) { return std::abs(a - b) <= 1; };
        return ok(got.r, want.r) && ok(got.g, want.g) && ok(got.b, want.b) && ok(got.a, want.a);
    }
    std::unique_ptr<eng::GLContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;
};

TEST_F(MaskNodePixelTest, MaskAlphaErasesThePictureAndKeepsItsColours) {
    struct Case {
        uint8_t maskAlpha;
        eng::Color4B centre;
    };
    // Only alpha is written while the mask draws: the colours stay where the alpha goes.
    const Case cases[] = {{255, {200, 40, 10, 0}}, {0, {200, 40, 10, 255}}, {128, {200, 40, 10, 127}}};
    for (const Case& c : cases) {
        eng::Sprite* picture = solid("picture", {200, 40, 10, 255}, 200);
        eng::Sprite* mask = solid("mask", {255, 255, 255, c.maskAlpha}, 100);
        MaskNode* node = MaskNode::createMaskForObject(picture, mask);
        ASSERT_NE(node, nullptr);
        scene->addChild(node);
        node->mask();
        const eng::Image out = node->getMasked()->newImage();
        ASSERT_EQ(out.width(), 1024);
        ASSERT_EQ(out.height(), 768);
        const eng::Color4B centre = out.pixel(512, 384);
        EXPECT_TRUE(near(centre, c.centre)) << "mask alpha " << int(c.maskAlpha) << ": got " << int(centre.r) << ","
                                           << int(centre.g) << "," << int(centre.b) << "," << int(centre.a);
        // Outside the mask the picture stays whole; outside the picture nothing.
        EXPECT_TRUE(near(out.pixel(512 - 90, 384), {200, 40, 10, 255}));
        EXPECT_TRUE(near(out.pixel(10, 10), {0, 0, 0, 0}));
        // Clears the scene for the next case, which builds its own node.
        node->removeFromParent();
    }
}

TEST_F(MaskNodePixelTest, PartsOutsideTheWindowAreLost) {
    eng::Sprite* picture = solid("picture", {0, 255, 0, 255}, 200);
    // At 200 wide the picture spans x 900 to 1100, and 1023 is the last column inside the window.
    // The small transparent mask sits at the centre, well away from it.
    picture->setPosition(1000, 384); // half of it beyond the right edge
    eng::Sprite* mask = solid("mask", {0, 0, 0, 0}, 10);
    MaskNode* node = MaskNode::createMaskForObject(picture, mask);
    scene->addChild(node);
    node->mask();
    const eng::Image out = node->getMasked()->newImage();
    EXPECT_TRUE(near(out.pixel(1023, 384), {0, 255, 0, 255}));
    EXPECT_EQ(out.width(), 1024) << "the texture covers the window only";
}

} // namespace
