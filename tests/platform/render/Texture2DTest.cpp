/*
 * Checks textures from file header to GL upload and reload, first without a GL context and then
 * with one. The tests write small PNGs into a scratch directory, load them by bare name through
 * the search path, and can count the error lines a log sink catches. Loading is lazy, so call
 * order matters: creation takes the size from the header, image() decodes and glName() uploads,
 * and several checks hold only before or after one of those calls. The cache, search paths and
 * sink are process-wide, so tear-down empties or restores them.
 */
#include "RenderTestSupport.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/render/TexturePlaceholder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using eng::Color4B;
using eng::Image;
using eng::Texture2D;
using eng::TextureCache;
using rendertest::near;
using rendertest::rectQuad;

// Data files in a scratch directory searched first, and every error line kept.
class TextureFiles : public ::testing::Test {
protected:
    // The old paths must be saved before the scratch directory is added, or TearDown would restore
    // a list that still names it. The sink captures this, so it may not stay installed after the
    // fixture is gone.
    void SetUp() override {
        dir = rendertest::scratchDir("textures");
        savedPaths = eng::FileUtils::instance().searchPaths();
        eng::FileUtils::instance().addSearchPath(dir, true);
        savedSink = eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The cache gives up its references first and the pool then drops the remaining ones. The sink
    // is put back only after that, so a line logged while textures go still lands in errors, which
    // is alive here.
    void TearDown() override {
        TextureCache::instance().clear();
        eng::AutoreleasePool::instance().drain();
        eng::setLogSink(savedSink);
        eng::FileUtils::instance().setSearchPaths(savedPaths);
        std::filesystem::remove_all(dir);
    }

    // A picture whose pixels tell their position.
    static Image gradient(int w, int h) {
        // Red is x * 6 and green y * 8, so pixel (5, 2) is (30, 16, 90). Values stay distinct up
        // to x = 42 and y = 31; beyond that uint8_t wraps and positions repeat. The largest
        // picture used, 40 by 30, ends at 234 and 232.
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, Color4B{uint8_t(x * 6), uint8_t(y * 8), 90, 255});
        return img;
    }
    void writeBytes(const std::string& name, const std::vector<char>& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded right after.
        std::ofstream(dir + name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    size_t errorsContaining(const std::string& text) const {
        size_t n = 0;
        for (const auto& e : errors) n += e.find(text) != std::string::npos;
        return n;
    }

    std::string dir;
    std::vector<std::string> savedPaths;
    eng::LogSink savedSink;
    std::vector<std::string> errors;
};

TEST_F(TextureFiles, SizeComesFromTheHeaderWithoutAContext) {
    // A context left current by another test would let glName() upload, and the zero expected
    // below would not hold.
    ASSERT_EQ(eng::GLContext::current(), nullptr);
    ASSERT_TRUE(gradient(37, 21).savePng(dir + "size.png"));
    Texture2D* t = Texture2D::createFromFile("size.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelsWide(), 37);
    EXPECT_EQ(t->pixelsHigh(), 21);
    EXPECT_EQ(t->contentSize(), eng::Size(37, 21));
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->glName(), 0u);
    EXPECT_TRUE(near(t->image().pixel(5, 2), Color4B{30, 16, 90, 255}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextureFiles, MissingFileBecomesAPlaceholderShowingItsName) {
    const std::string name = "art/missing_balloon.png";
    Texture2D* t = Texture2D::createFromFile(name);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->pixelsWide(), Texture2D::kPlaceholderSize);
    EXPECT_EQ(t->pixelsHigh(), Texture2D::kPlaceholderSize);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errorsContaining("missing data file: " + name), 1u);

    const Image& img = t->image();
    ASSERT_EQ(img.width(), Texture2D::kPlaceholderSize);
    const Color4B fill = eng::placeholderColor(name);
    // The corner lies on the border, which is the fill at a third of its brightness in integer
    // division: 200 becomes 66. Pixel (6, 6) is already past it.
    EXPECT_EQ(img.pixel(0, 0), (Color4B{uint8_t(fill.r / 3), uint8_t(fill.g / 3), uint8_t(fill.b / 3), 255}));
    EXPECT_EQ(img.pixel(6, 6), fill);
    // The name is written on it: dark ink inside the border.
    int ink = 0;
    // A pixel counts as ink only when red and green are both under 100, so blue alone never
    // decides. Over 50 of the 6400 pixels looked at must qualify.
    for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 90; ++x) ink += img.pixel(x, y).r < 100 && img.pixel(x, y).g < 100;
    EXPECT_GT(ink, 50);
    EXPECT_NE(eng::placeholderColor("a.png"), eng::placeholderColor("b.png"));
}

TEST_F(TextureFiles, UnreadableFilesBecomePlaceholders) {
    writeBytes("not_a_png.png", {'h', 'e', 'l', 'l', 'o'});
    Texture2D* garbage = Texture2D::createFromFile("not_a_png.png");
    EXPECT_TRUE(garbage->isPlaceholder());
    EXPECT_EQ(garbage->pixelsWide(), Texture2D::kPlaceholderSize);
    EXPECT_EQ(errors.size(), 1u);

    // An intact header over damaged data: the layout keeps the header's size and
    // the picture turns into a placeholder when it is decoded.
    ASSERT_TRUE(gradient(40, 30).savePng(dir + "whole.png"));
    // A PNG states its size in the first chunk, so the front half still gives 40 by 30 while the
    // pixel data breaks off.
    std::ifstream in(dir + "whole.png", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(bytes.size() / 2);
    writeBytes("cut.png", bytes);
    // Drops the line logged for the garbage file, so the counts below belong to cut.png alone.
    errors.clear();
    Texture2D* cut = Texture2D::createFromFile("cut.png");
    EXPECT_EQ(cut->pixelsWide(), 40);
    EXPECT_EQ(cut->pixelsHigh(), 30);
    EXPECT_TRUE(errors.empty());
    // This call does the decoding, so it has to come before the placeholder check and after the
    // check that nothing was logged yet.
    const Image& img = cut->image();
    EXPECT_TRUE(cut->isPlaceholder());
    EXPECT_EQ(img.width(), 40);
    EXPECT_EQ(img.height(), 30);
    EXPECT_EQ(img.pixel(3, 3), eng::placeholderColor("cut.png"));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(TextureFiles, CacheKeepsOneTexturePerNameAndKey) {
    ASSERT_TRUE(gradient(8, 8).savePng(dir + "pic.png"));
    TextureCache& cache = TextureCache::instance();
    Texture2D* pic = cache.addImage("pic.png");
    // Without a reference of the cache's own, pic would dangle from here on and the comparisons
    // below would mean nothing.
    eng::AutoreleasePool::instance().drain(); // the cache holds its own reference
    EXPECT_EQ(cache.addImage("pic.png"), pic);
    EXPECT_EQ(cache.find("pic.png"), pic);

    Texture2D* missing = cache.addImage("cache_missing.png");
    // The placeholder is cached like a real picture, so a repeated request neither looks for the
    // file nor logs again.
    EXPECT_EQ(cache.addImage("cache_missing.png"), missing);
    EXPECT_EQ(errorsContaining("cache_missing.png"), 1u);

    // A capture stored under a key replaces the earlier capture.
    Texture2D* first = cache.addImage(Image(2, 2, Color4B{1, 2, 3, 255}), "123456");
    Texture2D* second = cache.addImage(Image(3, 3, Color4B{4, 5, 6, 255}), "123456");
    // Only the address of first is used, since its key no longer leads to it.
    EXPECT_NE(first, second);
    EXPECT_EQ(cache.find("123456"), second);
    EXPECT_EQ(cache.find("123456")->pixelsWide(), 3);
    EXPECT_EQ(second->image().pixel(0, 0), (Color4B{4, 5, 6, 255}));

    cache.remove("123456");
    EXPECT_EQ(cache.find("123456"), nullptr);
    cache.clear();
    EXPECT_EQ(cache.find("pic.png"), nullptr);
}

class TextureGL : public TextureFiles {
protected:
    void SetUp() override {
        TextureFiles::SetUp();
        if (!start()) GTEST_SKIP() << "no headless EGL / GLES 2.0 on this machine";
    }
    // Textures are released while the context still exists, and the context goes last. This also
    // runs after a skipped SetUp, where stop() merely resets empty pointers.
    void TearDown() override {
        TextureFiles::TearDown();
        stop();
    }
    bool start() {
        context = eng::GLContext::create(16, 16);
        if (!context) return false;
        renderer = eng::GLRenderer::create(*context);
        eng::Renderer::setCurrent(renderer.get());
        return renderer != nullptr;
    }
    // The renderer was built on the context, so it goes first.
    void stop() {
        renderer.reset();
        context.reset();
    }
    // The texture drawn 1:1 into a target of its size, read back upright.
    Image drawn(Texture2D* t) {
        eng::RenderTarget* target = eng::RenderTarget::create(t->pixelsWide(), t->pixelsHigh());
        renderer->pushTarget(target);
        const eng::Quad q = rectQuad(0, 0, float(t->pixelsWide()), float(t->pixelsHigh()));
        // ONE and ZERO copy the source over the target, so translucent pixels come back unmixed
        // with what the target held.
        renderer->drawQuads(t, &q, 1, {eng::blend::ONE, eng::blend::ZERO});
        renderer->popTarget();
        return target->readPixels();
    }

    std::unique_ptr<eng::GLContext> context;
    std::unique_ptr<eng::GLRenderer> renderer;
};

TEST_F(TextureGL, UploadsLazilyAndAgainIntoARecreatedContext) {
    ASSERT_TRUE(gradient(12, 10).savePng(dir + "grad.png"));
    // The RefPtr carries the texture through the drain below; a plain pointer could dangle by the
    // time the new context is up.
    eng::RefPtr<Texture2D> t = Texture2D::createFromFile("grad.png");
    const unsigned name = t->glName();
    EXPECT_NE(name, 0u);
    EXPECT_EQ(t->glName(), name);
    EXPECT_TRUE(near(drawn(t.get()).pixel(7, 3), Color4B{42, 24, 90, 255}));

    // The context is lost and made anew (the app came back to the foreground).
    eng::AutoreleasePool::instance().drain();
    stop();
    EXPECT_EQ(t->glName(), 0u);
    ASSERT_TRUE(start());
    // Only non-zero is asked for, because a new context may hand out the same number again.
    EXPECT_NE(t->glName(), 0u);
    EXPECT_TRUE(near(drawn(t.get()).pixel(7, 3), Color4B{42, 24, 90, 255}));
}

TEST_F(TextureGL, PlaceholderDrawsAsItsPicture) {
    Texture2D* t = Texture2D::createFromFile("gl_missing_sun.png");
    const Image shown = drawn(t);
    const Image& pixels = t->image();
    for (int y = 0; y < pixels.height(); y += 7)
        for (int x = 0; x < pixels.width(); x += 7) ASSERT_TRUE(near(shown.pixel(x, y), pixels.pixel(x, y)));
}

TEST_F(TextureGL, FilePicturesDropTheirPixelsOnceUploadedAndReadTheFileAgain) {
    ASSERT_TRUE(gradient(12, 10).savePng(dir + "grad.png"));
    TextureCache& cache = TextureCache::instance();
    Texture2D* file = cache.addImage("grad.png");
    // The upload is what lets the pixels go, so it must precede the holdsPixels() check. Size and
    // transparency are still answered afterwards without them.
    ASSERT_NE(file->glName(), 0u);
    EXPECT_FALSE(file->holdsPixels());
    EXPECT_EQ(file->pixelsWide(), 12);
    EXPECT_FALSE(file->hasTransparency());
    EXPECT_EQ(cache.addImage("grad.png"), file); // still found by its name

    // Asked for its pixels, it reads the file again; a changed file shows that.
    Image changed = gradient(12, 10);
    changed.setPixel(7, 3, Color4B{1, 2, 3, 255});
    ASSERT_TRUE(changed.savePng(dir + "grad.png"));
    // The old picture would give (42, 24, 90) here, so this value can only come from a fresh read.
    EXPECT_EQ(file->image().pixel(7, 3), (Color4B{1, 2, 3, 255}));

    // A capture has no file to go back to: it keeps its pixels, in the cache too.
    Texture2D* capture = cache.addImage(gradient(4, 4), "123456");
    ASSERT_NE(capture->glName(), 0u);
    EXPECT_TRUE(capture->holdsPixels());
    eng::AutoreleasePool::instance().drain();
    stop();
    ASSERT_TRUE(start());
    // Expects (12, 8, 90, 255), uploaded into the new context from the pixels the capture kept.
    EXPECT_TRUE(near(drawn(cache.find("123456")).pixel(2, 1), gradient(4, 4).pixel(2, 1)));
    cache.remove("123456");
    EXPECT_EQ(cache.find("123456"), nullptr);
}

TEST_F(TextureGL, TransparencyIsKnownOnceThePixelsWereSeen) {
    Image onePixel = gradient(6, 6);
    // Alpha 254 is the smallest step from opaque, and (5, 5) is the last pixel of the 6 by 6
    // picture, so a scan that stops early or tolerates near-opaque values would miss it.
    onePixel.setPixel(5, 5, Color4B{0, 0, 0, 254});
    ASSERT_TRUE(gradient(6, 6).savePng(dir + "opaque.png"));
    ASSERT_TRUE(onePixel.savePng(dir + "one.png"));
    const struct {
        const char* what;
        Texture2D* texture;
        bool transparent;
    } cases[] = {
        {"opaque file", Texture2D::createFromFile("opaque.png"), false},
        {"file with one translucent pixel", Texture2D::createFromFile("one.png"), true},
        {"opaque image", Texture2D::createFromImage(gradient(3, 3), "opaque image"), false},
        {"translucent image", Texture2D::createFromImage(onePixel, "translucent image"), true},
        {"render target", eng::RenderTarget::create(4, 4)->texture(), true},
    };
    for (const auto& c : cases) {
        // Uploading makes a file texture go through its pixels; before that, only its header need
        // have been read. The render target reports transparency with nothing drawn into it.
        c.texture->glName();
        EXPECT_EQ(c.texture->hasTransparency(), c.transparent) << c.what;
    }
}

} // namespace
