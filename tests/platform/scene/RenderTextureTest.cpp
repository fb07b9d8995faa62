/*
 * Checks drawing nodes into an off-screen picture, in two groups. The logic tests run without a GL
 * context: one has no renderer at all, the other uses the recorder to count target pushes, pops
 * and clears. The GL tests read real pixels back and are skipped where no context can be made. In
 * both groups drawing goes between a begin call and end(), and the result is then read through
 * newImage(), a saved file or the recorded calls.
 */
#include "NodeTestSupport.h"

#include "platform/render/TextureCache.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"

#include <filesystem>

namespace {

using eng::Color4B;
using eng::Image;
using eng::RenderTexture;
using eng::Size;
using eng::Sprite;

using RenderTextureLogic = nodetest::NodeFixture;
using RenderTextureGL = nodetest::GLNodeFixture;

const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};

// 8 x 8: the top half red, the bottom half blue.
Image redOverBlue() {
    // Fills everything blue, then paints rows 0 to 3 red. Image rows count from the top, so row 1
    // is red and row 6 is blue in an upright picture, which is what the pixel checks below rely
    // on.
    Image img(8, 8, kBlue);
    img.fillRect(0, 0, 8, 4, kRed);
    return img;
}

TEST_F(RenderTextureLogic, WithoutARendererKeepsItsSizeAndDrawsNothing) {
    RenderTexture* rt = RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), Size(64, 32));
    EXPECT_EQ(rt->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    ASSERT_NE(rt->getSprite(), nullptr);
    EXPECT_EQ(rt->getSprite()->getTexture()->contentSize(), Size(64, 32));
    EXPECT_TRUE(rt->getSprite()->isFlipY());

    testing_support::LogCapture log;
    // With no current renderer the whole begin, visit, end sequence must pass without effect: the
    // red clear leaves no trace, and the image has the full size but holds default pixels.
    rt->beginWithClear(1, 0, 0, 1);
    rt->visitNode(Sprite::create("whatever.png"));
    rt->end();
    const Image img = rt->newImage();
    EXPECT_EQ(img.width(), 64);
    EXPECT_EQ(img.height(), 32);
    EXPECT_EQ(img.pixel(10, 10), Color4B{});
    EXPECT_FALSE(rt->saveToFile("card.png"));
    EXPECT_EQ(log.count("cannot save 'card.png'"), 1u);

    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTextureLogic, BeginAndEndBracketTheDrawsWithTheTarget) {
    writePng("dot.png", 4, 4);
    eng::Renderer::setCurrent(&recorder);
    RenderTexture* rt = RenderTexture::create(16, 16);
    Sprite* dot = Sprite::create("dot.png");
    dot->setPosition(8, 8);

    rt->beginWithClear(0, 0, 0, 0);
    EXPECT_EQ(rt->activeRenderer(), &recorder);
    // Between begin and end the target is on the recorder's stack. The recorder's popTarget()
    // removes it again, so this check has to come before end().
    ASSERT_EQ(recorder.targets.size(), 1u);
    EXPECT_EQ(recorder.targets[0], rt->getTarget());
    rt->visitNode(dot);
    rt->end();
    EXPECT_EQ(recorder.pushes, 1);
    EXPECT_EQ(recorder.pops, 1);
    EXPECT_EQ(recorder.clears.size(), 1u);
    ASSERT_EQ(recorder.quads().size(), 1u);
    // Identity transform: the sprite stands at its own position.
    EXPECT_TRUE(nodetest::vertexIs(recorder.quads()[0].bl, 6, 6, 0, 1));

    testing_support::LogCapture log;
    // A second end() has no begin to match. It must log and leave the pop count at 1, since an
    // extra pop would unbalance the renderer's target stack.
    rt->end();
    EXPECT_EQ(recorder.pops, 1);
    EXPECT_EQ(log.count("end() without begin()"), 1u);
}

TEST_F(RenderTextureGL, CapturesUprightAndItsTextureReadsUpsideDownInARawSprite) {
    writePng("rb.png", redOverBlue());
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    Sprite* picture = Sprite::create("rb.png");
    // Centring the 8 x 8 picture on (4, 4) makes it cover the 8 x 8 target exactly, from 0 to 8 on
    // both axes.
    picture->setPosition(4, 4);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(picture);
    rt->end();

    const Image captured = rt->newImage();
    EXPECT_EQ(captured.pixel(3, 1), kRed);
    EXPECT_EQ(captured.pixel(3, 6), kBlue);

    // The render texture node shows its picture upright; a plain sprite of its
    // texture shows it upside down, and flipping that sprite puts it right.
    struct Case {
        const char* what;
        Sprite* sprite;
        eng::Node* node;
        Color4B top;
    };
    // Both sprites share the texture that the render texture drew into, so the three cases differ
    // only in how that texture is flipped when shown.
    Sprite* raw = Sprite::createWithTexture(rt->getSprite()->getTexture());
    Sprite* flipped = Sprite::createWithTexture(rt->getSprite()->getTexture());
    flipped->setFlipY(true);
    rt->setPosition(4, 4);
    raw->setPosition(4, 4);
    flipped->setPosition(4, 4);
    const Case cases[] = {{"render texture", nullptr, rt, kRed}, {"raw sprite", raw, raw, kBlue},
                          {"flipped sprite", flipped, flipped, kRed}};
    for (const Case& c : cases) {
        // Each case is drawn into its own target and read back near the top: red there means
        // upright, blue means upside down.
        RenderTexture* out = RenderTexture::create(8, 8);
        out->begin();
        out->visitNode(c.node);
        out->end();
        const Image img = out->newImage();
        EXPECT_EQ(img.pixel(3, 1), c.top) << c.what;
    }
}

TEST_F(RenderTextureGL, SavesAnUprightPngInTheWritableDirectoryAndFailsTruthfully) {
    testing_support::TempDir writable;
    const std::string savedWritable = eng::FileUtils::instance().writableDirectory();
    eng::FileUtils::instance().setWritableDirectory(writable.path());

    writePng("rb.png", redOverBlue());
    RenderTexture* rt = RenderTexture::create(8, 8);
    Sprite* picture = Sprite::create("rb.png");
    picture->setPosition(4, 4);
    rt->begin();
    rt->visitNode(picture);
    rt->end();
    ASSERT_TRUE(rt->saveToFile("MyImage.png"));
    Image back;
    // Only a bare name was passed to saveToFile(), so loading the file from the temporary
    // directory shows that the name is resolved against the writable directory.
    ASSERT_TRUE(back.loadPng(writable.file("MyImage.png")));
    EXPECT_EQ(back.pixel(2, 0), kRed);
    EXPECT_EQ(back.pixel(2, 7), kBlue);

    testing_support::LogCapture log;
    // The parent folders do not exist, so the write fails, and the failure has to show both in the
    // return value and in the log.
    EXPECT_FALSE(rt->saveToFile("no/such/dir/x.png"));
    EXPECT_GE(log.errors(), 1u);
    eng::FileUtils::instance().setWritableDirectory(savedWritable);
}

TEST_F(RenderTextureGL, ClearColourFillsThePicture) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    // clear() works here without a begin call around it. The transparent clear that follows has to
    // replace the green even though nothing is drawn before end().
    rt->clear(0, 1, 0, 1);
    EXPECT_EQ(rt->newImage().pixel(1, 1), (Color4B{0, 255, 0, 255}));
    rt->beginWithClear(0, 0, 0, 0);
    rt->end();
    EXPECT_EQ(rt->newImage().pixel(1, 1), Color4B{});
}

} // namespace
