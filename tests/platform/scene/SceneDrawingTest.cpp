// Whole frames drawn through the director: what a lost GL context leaves of a
// scene, and culling that must not lose children.
#include "NodeTestSupport.h"
#include "tests/platform/render/RenderTestSupport.h"

#include "platform/render/TextureCache.h"
#include "platform/scene/Label.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"
#include "platform/text/FontFace.h"

namespace {

using eng::Color4B;
using eng::Image;
using eng::RenderTexture;
using eng::Sprite;
using testing_support::LogCapture;

// The design space over a frame of a quarter of its size: world x / 4 = pixel.
class SceneDrawing : public nodetest::GLNodeFixture {
protected:
    static constexpr int kFrameW = 256;
    static constexpr int kFrameH = 192;
    SceneDrawing() {
        frameWidth = kFrameW;
        frameHeight = kFrameH;
    }

    // As on a device whose app was in the background: the context and every
    // GL name in it go, a new context is made, the host's native init reloads.
    void loseContext() {
        context.reset();
        context = eng::GLContext::create(kFrameW, kFrameH);
        ASSERT_NE(context, nullptr);
        renderer->reloadGLState();
    }

    // The same trip as a device makes it: the app goes away while its context
    // still exists, the context goes, a new one comes with the app's return.
    void loseContextWhileAway() {
        eng::Texture2D::keepTargetPictures();
        context.reset();
        eng::Texture2D::restoreTargetPictures(); // no context yet: nothing to restore into
        loseContext();
        eng::Texture2D::restoreTargetPictures();
    }

    Image frame() {
        eng::Director::instance().drawFrame();
        return renderer->readPixels();
    }
};

// Draws its child into its render texture on every visit, as the mask node
// draws its snapshot, then shows the picture.
struct RedrawnCapture : eng::Node {
    RenderTexture* picture = nullptr;
    eng::RefPtr<eng::Node> subject;
    bool init() override {
        picture = RenderTexture::create(40, 40);
        if (!picture) return false;
        subject = Sprite::create("dot.png");
        subject->setPosition(20, 20);
        addChild(picture);
        return true;
    }
    void visit(eng::Renderer& r, const eng::AffineTransform& parent) override {
        picture->beginWithClear(0, 0.5f, 0, 1);
        picture->visitNode(subject.get());
        picture->end();
        Node::visit(r, parent);
    }
};

Image tile() {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) img.setPixel(x, y, Color4B{uint8_t(x * 8), uint8_t(y * 8), 60, 255});
    return img;
}

TEST_F(SceneDrawing, ALostContextComesBackWithTheSamePicturesAndAnEmptyStaleTarget) {
    writePng("tile.png", tile());
    writePng("dot.png", 16, 16, Color4B{250, 250, 0, 255});
    Image card(30, 20, Color4B{0, 90, 250, 200}); // a saved card, translucent
    card.fillRect(0, 0, 30, 5, Color4B{250, 0, 0, 255});

    Sprite* pictureFromFile = Sprite::create("tile.png");
    pictureFromFile->setPosition(200, 200);
    pictureFromFile->setScale(4);
    scene->addChild(pictureFromFile);
    Sprite* savedCard = Sprite::createWithTexture(eng::TextureCache::instance().addImage(card, "123456"));
    savedCard->setPosition(700, 200);
    savedCard->setScale(4);
    scene->addChild(savedCard);
    eng::Label* label = eng::Label::create("Hi", eng::FontFace::kFallbackPath, 80);
    ASSERT_NE(label, nullptr);
    label->setPosition(512, 640);
    scene->addChild(label);
    auto* redrawn = eng::createWith<RedrawnCapture>();
    ASSERT_NE(redrawn, nullptr);
    redrawn->setPosition(300, 500);
    redrawn->setScale(4);
    scene->addChild(redrawn);
    // Drawn once and never again: its drawing goes with the context.
    RenderTexture* once = RenderTexture::create(100, 100);
    once->beginWithClear(1, 0, 1, 1);
    once->end();
    once->setPosition(800, 600);
    scene->addChild(once);

    LogCapture log;
    const Image before = frame();
    EXPECT_TRUE(rendertest::near(before.pixel(200, 42), Color4B{255, 0, 255, 255}));
    EXPECT_TRUE(rendertest::near(before.pixel(75, 67), Color4B{250, 250, 0, 255})); // the redrawn dot

    loseContext();
    const Image after = frame();
    EXPECT_EQ(log.errors(), 0u);
    ASSERT_EQ(after.width(), kFrameW);
    ASSERT_EQ(after.height(), kFrameH);
    // The stale target shows its new, transparent texture: the black frame behind it.
    EXPECT_EQ(after.pixel(200, 42), (Color4B{0, 0, 0, 255}));
    size_t differing = 0;
    for (int y = 0; y < kFrameH; ++y) {
        for (int x = 0; x < kFrameW; ++x) {
            const bool inStaleTarget = x >= 186 && x <= 213 && y >= 28 && y <= 56;
            if (!inStaleTarget && !(after.pixel(x, y) == before.pixel(x, y))) ++differing;
        }
    }
    EXPECT_EQ(differing, 0u);

    // The stale target is filled again by drawing into it, as a game would.
    once->beginWithClear(0, 1, 1, 1);
    once->end();
    EXPECT_TRUE(rendertest::near(frame().pixel(200, 42), Color4B{0, 255, 255, 255}));
    EXPECT_EQ(log.errors(), 0u);
}

// What was drawn once into render targets survives a context lost while the
// app is away: a target shown by its own node, and a sprite showing the
// texture of a target that is gone (the card in its envelope).
TEST_F(SceneDrawing, ALostContextWhileAwayGivesBackWhatTargetsShowed) {
    RenderTexture* once = RenderTexture::create(100, 100);
    once->beginWithClear(1, 0, 1, 1);
    once->end();
    once->setPosition(800, 600);
    scene->addChild(once);
    RenderTexture* capture = RenderTexture::create(60, 40);
    capture->beginWithClear(0, 0.5f, 1, 0.5f); // translucent: the alpha must come back too
    capture->end();
    Sprite* card = Sprite::createWithTexture(capture->getSprite()->getTexture());
    card->setPosition(300, 300);
    card->setScale(4);
    scene->addChild(card);
    eng::AutoreleasePool::instance().drain(); // the capture is gone, its texture lives on in the card

    LogCapture log;
    const Image before = frame();
    EXPECT_TRUE(rendertest::near(before.pixel(200, 42), Color4B{255, 0, 255, 255}));
    loseContextWhileAway();
    EXPECT_FALSE(once->getSprite()->getTexture()->holdsKeptPicture()) << "the copy is dropped once restored";
    EXPECT_FALSE(card->getTexture()->holdsKeptPicture());
    const Image after = frame();
    size_t differing = 0;
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x) differing += !(after.pixel(x, y) == before.pixel(x, y));
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(log.errors(), 0u);

    // Back in the same context nothing needs restoring and nothing stays kept.
    eng::Texture2D::keepTargetPictures();
    EXPECT_TRUE(card->getTexture()->holdsKeptPicture());
    eng::Texture2D::restoreTargetPictures();
    EXPECT_FALSE(card->getTexture()->holdsKeptPicture());
    EXPECT_TRUE(rendertest::near(frame().pixel(200, 42), Color4B{255, 0, 255, 255}));

    // A context lost in front keeps nothing: the targets come back empty.
    loseContext();
    eng::Texture2D::restoreTargetPictures();
    EXPECT_EQ(frame().pixel(200, 42), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(log.errors(), 0u);
}

TEST_F(SceneDrawing, ANodeOutsideTheFrameStillShowsItsChildrenInside) {
    writePng("dot.png", 16, 16, Color4B{250, 250, 0, 255});
    writePng("tile.png", tile());
    Sprite* parent = Sprite::create("tile.png");
    parent->setPosition(-400, 100); // wholly left of the frame
    Sprite* child = Sprite::create("dot.png");
    child->setPosition(600, 16); // centred at world (184, 100)
    parent->addChild(child);
    scene->addChild(parent);
    renderer->resetDrawCallCount();
    const Image shown = frame();
    EXPECT_EQ(renderer->drawCallCount(), 1); // the parent's quad was dropped, not drawn
    EXPECT_TRUE(rendertest::near(shown.pixel(46, 192 - 25), Color4B{250, 250, 0, 255}));
}

} // namespace
