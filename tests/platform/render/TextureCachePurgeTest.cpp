// The texture cache lets go of a scene's pictures once the scene is gone, and
// of nothing that is still drawn. Built for the sanitizer runs: a texture
// freed under a sprite, a frame or an animation is a use after free there,
// and a GL texture deleted under a pending batch draws the wrong colour.
#include "RenderTestSupport.h"

#include "platform/actions/Animate.h"
#include "platform/actions/Animation.h"
#include "platform/base/RefPtr.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionScene.h"
#include "platform/files/FileUtils.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrame.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using eng::Color4B;
using eng::Director;
using eng::Image;
using eng::RefPtr;
using eng::Scene;
using eng::Sprite;
using eng::Texture2D;
using eng::TextureCache;
using rendertest::near;

constexpr Color4B kRed{200, 40, 40, 255};
constexpr Color4B kGreen{40, 200, 40, 255};
constexpr Color4B kBlue{40, 40, 200, 255};

class TexturePurge : public rendertest::GLFixture {
protected:
    void SetUp() override {
        GLFixture::SetUp();
        if (IsSkipped()) return;
        dir = rendertest::scratchDir("purge");
        savedPaths = eng::FileUtils::instance().searchPaths();
        eng::FileUtils::instance().setSearchPaths({dir});
        TextureCache::instance().clear();
        Director::instance().reset();
    }
    void TearDown() override {
        if (!dir.empty()) {
            // Nodes first, while the context is current.
            Director::instance().reset();
            TextureCache::instance().clear();
            eng::FileUtils::instance().setSearchPaths(savedPaths);
            std::filesystem::remove_all(dir);
        }
        GLFixture::TearDown();
    }

    // A picture of one colour with a marked corner, so a reload can be told
    // apart from a picture of the right size only.
    Image writePicture(const std::string& name, Color4B fill, int w = 12, int h = 10) {
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, fill);
        img.setPixel(0, 0, Color4B{1, 2, 3, 255});
        EXPECT_TRUE(img.savePng(dir + name));
        return img;
    }

    // A node covering the design space, so the frame's middle shows it.
    static void cover(Sprite* s) {
        s->setPosition(eng::Vec2(512, 384));
        s->setScale(1024.0f / s->getContentSize().width * 2, 768.0f / s->getContentSize().height * 2);
    }
    static Scene* sceneWith(Sprite* s) {
        Scene* scene = Scene::create();
        if (s) scene->addChild(s);
        return scene;
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(1.0f / 60.0f);
    }
    // Replaces the running scene, plainly or through a fade, and steps until
    // the old scene is gone and the new one has drawn a frame.
    static void replace(Scene* next, bool fade) {
        Director::instance().replaceScene(fade ? eng::TransitionFade::create(0.25, next) : next);
        steps(fade ? 30 : 2);
        ASSERT_EQ(Director::instance().getRunningScene(), next);
    }
    Color4B middle() { return renderer->readPixels().pixel(kFrameW / 2, kFrameH / 2); }

    std::string dir;
    std::vector<std::string> savedPaths;
};

TEST_F(TexturePurge, PicturesOfAGoneSceneAreReleasedAndComeBackFromTheirFiles) {
    for (const bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "fade" : "plain replace");
        TextureCache::instance().clear();
        const Image original = writePicture("old.png", kRed, 12, 10);
        Sprite* s = Sprite::create("old.png");
        cover(s);
        Director::instance().runWithScene(sceneWith(s));
        steps(2);
        EXPECT_TRUE(near(middle(), kRed));
        ASSERT_NE(TextureCache::instance().find("old.png"), nullptr);

        // The transition's first half still draws the old scene: kept.
        Director::instance().replaceScene(fade ? static_cast<Scene*>(eng::TransitionFade::create(0.5, Scene::create()))
                                               : Scene::create());
        steps(1);
        EXPECT_EQ(TextureCache::instance().find("old.png") != nullptr, fade);
        steps(40);
        EXPECT_EQ(TextureCache::instance().find("old.png"), nullptr);

        // Made anew from the file: the same picture.
        Texture2D* again = TextureCache::instance().addImage("old.png");
        EXPECT_EQ(again->pixelsWide(), 12);
        EXPECT_EQ(again->pixelsHigh(), 10);
        EXPECT_FALSE(again->isPlaceholder());
        const Image& pixels = again->image();
        ASSERT_EQ(pixels.dataSize(), original.dataSize());
        EXPECT_TRUE(std::equal(pixels.data(), pixels.data() + pixels.dataSize(), original.data()));
        Sprite* back = Sprite::createWithTexture(again);
        cover(back);
        replace(sceneWith(back), false);
        EXPECT_TRUE(near(middle(), kRed));
        Director::instance().reset();
    }
}

TEST_F(TexturePurge, ImageTexturesAndPlaceholdersStay) {
    Texture2D* capture = TextureCache::instance().addImage(writePicture("unused.png", kGreen), "123456");
    Texture2D* missing = TextureCache::instance().addImage("no_such_picture.png");
    ASSERT_TRUE(missing->isPlaceholder());
    Director::instance().runWithScene(Scene::create());
    steps(1);
    replace(Scene::create(), false);
    replace(Scene::create(), true);
    EXPECT_EQ(TextureCache::instance().find("123456"), capture);
    EXPECT_EQ(TextureCache::instance().find("no_such_picture.png"), missing);
    // Still drawable after the purges.
    Sprite* s = Sprite::createWithTexture(capture);
    cover(s);
    replace(sceneWith(s), false);
    EXPECT_TRUE(near(middle(), kGreen));
}

// A sprite taken from the old scene to the new one keeps its picture through
// the purge, and draws it.
TEST_F(TexturePurge, ASpriteKeptAcrossTheReplacementKeepsItsTexture) {
    for (const bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "fade" : "plain replace");
        writePicture("kept.png", kBlue);
        RefPtr<Sprite> kept = Sprite::create("kept.png");
        cover(kept.get());
        Director::instance().runWithScene(sceneWith(kept.get()));
        steps(2);
        Texture2D* texture = kept->getTexture();
        // The new scene takes the sprite over once the old one is gone, and
        // the purge runs while it still shows the picture.
        kept->removeFromParent();
        Scene* next = Scene::create();
        replace(next, fade);
        next->addChild(kept.get());
        steps(2);
        EXPECT_EQ(TextureCache::instance().find("kept.png"), texture);
        EXPECT_EQ(kept->getTexture(), texture);
        EXPECT_TRUE(near(middle(), kBlue));
        // Another replacement with the sprite on both scenes.
        Scene* third = Scene::create();
        kept->removeFromParent();
        third->addChild(kept.get());
        replace(third, fade);
        EXPECT_EQ(TextureCache::instance().find("kept.png"), texture);
        EXPECT_TRUE(near(middle(), kBlue));
        kept.reset();
        Director::instance().reset();
        TextureCache::instance().clear();
    }
}

TEST_F(TexturePurge, AFrameOrAnAnimationAloneKeepsItsTexture) {
    writePicture("frame.png", kGreen);
    writePicture("anim.png", kBlue);
    RefPtr<eng::SpriteFrame> frame = eng::SpriteFrame::create("frame.png");
    RefPtr<eng::Animation> animation = eng::Animation::create();
    animation->addSpriteFrameWithFileName("anim.png");
    animation->setDelayPerUnit(0.1f);
    Texture2D* frameTexture = frame->getTexture();
    Texture2D* animTexture = animation->getFrames()[0]->getTexture();
    Director::instance().runWithScene(Scene::create());
    steps(1);
    replace(Scene::create(), false);
    replace(Scene::create(), true);
    EXPECT_EQ(TextureCache::instance().find("frame.png"), frameTexture);
    EXPECT_EQ(TextureCache::instance().find("anim.png"), animTexture);

    Sprite* s = Sprite::createWithSpriteFrame(frame.get());
    cover(s);
    replace(sceneWith(s), false);
    EXPECT_TRUE(near(middle(), kGreen));
    frame.reset();
    s->runAction(eng::Animate::create(animation.get()));
    animation.reset();
    steps(3);
    EXPECT_EQ(s->getTexture(), animTexture);
    EXPECT_TRUE(near(middle(), kBlue));
}

// The renderer's batch names GL textures, not objects: a texture whose last
// reference goes while its quads wait must be drawn before its GL texture is
// deleted.
TEST_F(TexturePurge, ATextureReleasedWithQuadsPendingIsDrawnFirst) {
    writePicture("pending.png", kRed);
    RefPtr<Texture2D> texture = TextureCache::instance().addImage("pending.png");
    TextureCache::instance().clear();
    eng::AutoreleasePool::instance().drain();
    ASSERT_EQ(texture->referenceCount(), 1u);
    renderer->clear(eng::Color4F{0, 0, 0, 1});
    draw(texture.get(), rendertest::rectQuad(0, 0, 1024, 768));
    texture.reset();
    EXPECT_TRUE(near(middle(), kRed));
}

} // namespace
