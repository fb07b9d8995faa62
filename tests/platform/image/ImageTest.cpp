/*
 * Checks PNG saving, header reading, decoding and drawing of eng::Image against pictures whose
 * bytes or pixels are known beforehand. Input PNGs are built in memory: a PngSpec goes through
 * encodePng to libpng, and the resulting bytes are handed to decodePng, sometimes damaged first,
 * or written below the fixture's directory for the calls that take a path. Results are compared as
 * flat pixel lists or pixel by pixel. Failure tests keep an ErrorLog alive during the call,
 * because a refusal must produce one error line as well as a false return.
 */
#include "platform/base/Log.h"
#include "platform/image/Image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using eng::Color4B;
using eng::Image;

namespace {

// Collects the error lines logged while it is alive.
class ErrorLog {
public:
    ErrorLog() {
        // The sink captures this, so the object must stay where it was built until its destructor
        // has put the previous sink back. Lines below Error are dropped, not passed on.
        old_ = eng::setLogSink([this](eng::LogLevel level, std::string_view text) {
            if (level == eng::LogLevel::Error) lines.emplace_back(text);
        });
    }
    ~ErrorLog() { eng::setLogSink(old_); }
    std::vector<std::string> lines;

private:
    eng::LogSink old_;
};

// What the test PNG encoder needs: raw rows in the file's own layout.
struct PngSpec {
    // The tests fill this struct by position, so the order of the fields is part of its use.
    int width, height, colorType, bitDepth;
    bool interlaced;
    // Each row starts on a fresh byte: three 2-bit pixels take one byte, with the last two bits as
    // padding.
    std::vector<uint8_t> rows; // all rows, packed as libpng expects them
    std::vector<png_color> palette;
    // May be shorter than the palette; entries past its end decode as opaque.
    std::vector<png_byte> paletteAlpha;
    // Gray and RGB files mark one colour value as transparent, where palette files list alpha per
    // entry. Both end up in the same tRNS chunk.
    bool hasTransparentColor = false;
    png_color_16 transparentColor{};
};

void appendBytes(png_structp png, png_bytep data, size_t n) {
    // The pointer is the output vector that encodePng registered with png_set_write_fn.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void flushNothing(png_structp) {}

// Plain data only in this frame: libpng may longjmp out of it.
bool encodeUnderSetjmp(png_structp png, png_infop info, const PngSpec* spec, png_bytepp rows) {
    // A libpng error jumps back here with a nonzero value, so a failure in a later step comes out
    // as false.
    if (setjmp(png_jmpbuf(png))) return false;
    // The header goes first because libpng judges the palette and transparency calls by the colour
    // type set here.
    png_set_IHDR(png, info, png_uint_32(spec->width), png_uint_32(spec->height), spec->bitDepth, spec->colorType,
                 spec->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec->palette.empty()) png_set_PLTE(png, info, spec->palette.data(), int(spec->palette.size()));
    if (!spec->paletteAlpha.empty() || spec->hasTransparentColor) {
        png_set_tRNS(png, info, spec->paletteAlpha.empty() ? nullptr : spec->paletteAlpha.data(),
                     int(spec->paletteAlpha.size()), spec->hasTransparentColor ? &spec->transparentColor : nullptr);
    }
    // Writes the chunks that precede the pixel data, so palette and transparency must already be
    // set.
    png_write_info(png, info);
    // Takes whole rows even for an interlaced file; libpng splits them into the Adam7 passes
    // itself.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// Owns the output vector and the row pointers, so a longjmp into encodeUnderSetjmp skips no
// destructors. The height must not be zero, as it divides the size of the rows.
std::vector<uint8_t> encodePng(const PngSpec& spec) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    // The row length follows from the data, which spares a calculation per colour type and depth:
    // 18 bytes over 2 rows gives 9, three RGB pixels.
    const size_t stride = spec.rows.size() / size_t(spec.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < spec.height; ++y) rows.push_back(const_cast<png_bytep>(spec.rows.data()) + size_t(y) * stride);
    const bool ok = encodeUnderSetjmp(png, info, &spec, rows.data());
    // Reached after success and failure alike, so the libpng structs are released either way.
    png_destroy_write_struct(&png, &info);
    // A non-fatal check, since ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(ok) << "test encoder failed";
    return out;
}

std::vector<uint8_t> smallRgbPng() {
    return encodePng({3, 2, PNG_COLOR_TYPE_RGB, 8, false, std::vector<uint8_t>(3 * 2 * 3, 0x5A), {}, {}});
}

void writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before a test opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Lists pixels row by row from y = 0, the order in which the expected lists are written. Comparing
// two lists does not compare shapes, so tests check width and height separately.
std::vector<Color4B> allPixels(const Image& img) {
    std::vector<Color4B> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) out.push_back(img.pixel(x, y));
    return out;
}

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // A directory per test name keeps the tests of this fixture from seeing each other's
        // files.
        dir = fs::temp_directory_path() /
              ("image-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left, which would upset the checks that a
        // file does not exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

} // namespace

namespace eng {
// Must live in the namespace of Color4B, where googletest finds it by argument-dependent lookup.
// The casts to int matter because an 8-bit channel would be printed as a character.
void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace eng

TEST_F(ImageFiles, SaveThenLoadGivesTheExactPixelsAndSize) {
    // The sides differ and the pixels are all distinct, so swapped axes, a flipped image or
    // mixed-up channels would show. No channel wraps: the largest products are 180, 200 and 120,
    // and alpha falls from 255 to 105.
    Image img(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            img.setPixel(x, y, Color4B{uint8_t(x * 60), uint8_t(y * 100), uint8_t(x * y * 20), uint8_t(255 - x * 50)});
    // Colour under zero alpha survives: the file holds straight alpha.
    img.setPixel(3, 2, Color4B{10, 20, 30, 0});
    const std::string path = (dir / "round.png").string();
    ASSERT_TRUE(img.savePng(path));
    // The temporary name beside the target must be gone once the save has succeeded.
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    Image loaded;
    ASSERT_TRUE(loaded.loadPng(path));
    EXPECT_EQ(loaded.width(), 4);
    EXPECT_EQ(loaded.height(), 3);
    EXPECT_EQ(allPixels(loaded), allPixels(img));

    int w = 0, h = 0;
    ASSERT_TRUE(Image::readPngSize(path, w, h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);

    // Saving again replaces the file.
    Image other(1, 1, Color4B{1, 2, 3, 4});
    ASSERT_TRUE(other.savePng(path));
    // The image still holds the 4 by 3 picture, so this load must replace the size as well as the
    // pixels.
    ASSERT_TRUE(loaded.loadPng(path));
    EXPECT_EQ(allPixels(loaded), allPixels(other));
}

TEST_F(ImageFiles, SaveFailsTruthfully) {
    ErrorLog log;
    EXPECT_FALSE(Image(2, 2, Color4B{1, 1, 1, 1}).savePng((dir / "no-such-dir" / "x.png").string()));
    EXPECT_FALSE(Image().savePng((dir / "empty.png").string()));
    EXPECT_FALSE(Image(0, 5).savePng((dir / "thin.png").string()));
    // Three refusals, for a missing directory, an empty image and a zero width, give one error
    // line each.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
    EXPECT_FALSE(fs::exists(dir / "empty.png.tmp"));
}

TEST_F(ImageFiles, SizeComesFromTheHeaderAlone) {
    // A header followed by garbage: the size is known, the pixels are not.
    std::vector<uint8_t> bytes = encodePng({7, 5, PNG_COLOR_TYPE_RGB, 8, false, std::vector<uint8_t>(7 * 5 * 3, 9), {}, {}});
    // Keeps the 8-byte signature and the whole IHDR chunk: 4 bytes length, 4 type, 13 data and 4
    // CRC make 25, and 8 + 25 = 33.
    bytes.resize(33);
    bytes.insert(bytes.end(), 100, 0xEE);
    const fs::path path = dir / "headonly.png";
    writeFile(path, bytes);

    int w = 0, h = 0;
    ASSERT_TRUE(Image::readPngSize(path.string(), w, h));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    ErrorLog log;
    Image img;
    EXPECT_FALSE(img.loadPng(path.string()));
    // Fatal on mismatch because the next line indexes the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("headonly.png"), std::string::npos);
}

TEST_F(ImageFiles, SizeOfUnusableFilesIsRefusedAndLeavesTheOutputsAlone) {
    std::vector<uint8_t> damaged = smallRgbPng();
    // Bytes 16 to 19 hold the width, high byte first, so 3 becomes 2. That is still a plausible
    // size, and the checksum alone gives the damage away.
    damaged[19] ^= 0x01; // width changed, CRC no longer matches
    std::vector<uint8_t> tooShort = smallRgbPng();
    // Ends right after the width, before the height.
    tooShort.resize(20);
    writeFile(dir / "damaged.png", damaged);
    writeFile(dir / "short.png", tooShort);
    writeFile(dir / "text.png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});

    for (const char* name : {"damaged.png", "short.png", "text.png", "missing.png"}) {
        ErrorLog log;
        // Values no real size can have, so a partial write to either output would be noticed.
        int w = -1, h = -1;
        EXPECT_FALSE(Image::readPngSize((dir / name).string(), w, h)) << name;
        EXPECT_EQ(w, -1);
        EXPECT_EQ(h, -1);
        EXPECT_EQ(log.lines.size(), 1u) << name;
    }
}

TEST(ImageDecode, EveryColourTypeArrivesAsRgba8TopRowFirst) {
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    png_color_16 grayKey{};
    // Black is the transparent value here: sample 0 must decode to alpha 0 while 128 stays opaque.
    grayKey.gray = 0;
    png_color_16 rgbKey{};
    rgbKey.red = 10;
    rgbKey.green = 20;
    rgbKey.blue = 30;
    struct Case {
        const char* name;
        PngSpec spec;
        std::vector<Color4B> expected;
    };
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // Packed samples start at the high bits. 0x18 is 00 01 10 00, palette entries 0, 1, 2 and
    // padding; 0xA0 is 1010 0000, white, black, white, black. In the 16-bit cases both bytes of a
    // sample are equal, so 0x8080 becomes 128 whichever way the depth is reduced. Gray samples
    // must be copied into all three colour channels.
    const std::vector<Case> cases = {
        {"palette with alpha", {2, 2, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2, 3}, palette, {255, 128}},
         {red, {0, 255, 0, 128}, blue, white}},
        {"2-bit palette", {3, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {0x18}, palette, {}}, {red, green, blue}},
        {"1-bit gray", {4, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0xA0}, {}, {}},
         {white, {0, 0, 0, 255}, white, {0, 0, 0, 255}}},
        {"gray with a transparent value",
         {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 128}, {}, {}, true, grayKey},
         {{0, 0, 0, 0}, {128, 128, 128, 255}}},
        {"gray and alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {200, 50}, {}, {}}, {{200, 200, 200, 50}}},
        {"16-bit gray", {1, 1, PNG_COLOR_TYPE_GRAY, 16, false, {0x80, 0x80}, {}, {}}, {{128, 128, 128, 255}}},
        {"16-bit RGB", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {0xFF, 0xFF, 0x80, 0x80, 0, 0}, {}, {}},
         {{255, 128, 0, 255}}},
        {"16-bit RGBA", {1, 1, PNG_COLOR_TYPE_RGBA, 16, false, {0, 0, 0xFF, 0xFF, 0x40, 0x40, 0x80, 0x80}, {}, {}},
         {{0, 255, 64, 128}}},
        {"RGB with a transparent colour",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {10, 20, 30, 1, 2, 3}, {}, {}, true, rgbKey},
         {{10, 20, 30, 0}, {1, 2, 3, 255}}},
        {"interlaced RGB",
         {3, 3, PNG_COLOR_TYPE_RGB, 8, true, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 1, 1, 2, 2, 2, 3, 3, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {}, {}},
         {red, green, blue, {1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}, {13, 14, 15, 255}}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = encodePng(c.spec);
        Image img;
        ASSERT_TRUE(img.decodePng(bytes.data(), bytes.size())) << c.name;
        EXPECT_EQ(img.width(), c.spec.width) << c.name;
        EXPECT_EQ(img.height(), c.spec.height) << c.name;
        EXPECT_EQ(allPixels(img), c.expected) << c.name;
    }
}

TEST(ImageDecode, DamagedDataFailsWithALogLineAndKeepsTheOldPicture) {
    const std::vector<uint8_t> good = encodePng(
        {16, 16, PNG_COLOR_TYPE_RGBA, 8, false, std::vector<uint8_t>(16 * 16 * 4, 0x33), {}, {}});
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + ptrdiff_t(n)); };
    std::vector<uint8_t> badIdat = good;
    // The signature and header take 33 bytes and the IDAT length and type another 8, so the
    // compressed data starts at 41.
    badIdat[45] ^= 0xFF; // inside the first IDAT: CRC mismatch
    std::vector<uint8_t> huge = good;
    huge[16] = 0x01; // width becomes 16M + 16; CRC fixed so only the size is wrong
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12.
    // It is stored at 29 to 32, high byte first, hence the shifts 24, 16, 8, 0.
    const uint32_t crc = uint32_t(crc32(0, huge.data() + 12, 17));
    for (int i = 0; i < 4; ++i) huge[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    std::vector<uint8_t> garbage(300);
    // A fixed formula instead of random numbers, so a failure can be repeated.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 37 + 11);
    std::vector<uint8_t> signatureThenGarbage = garbage;
    std::copy(good.begin(), good.begin() + 8, signatureThenGarbage.begin());

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"half a signature", cut(4)},
        {"signature only", cut(8)},
        {"cut inside the header", cut(20)},
        {"header only", cut(33)},
        {"cut inside the pixel data", cut(good.size() / 2)},
        {"damaged pixel data", badIdat},
        {"absurd width", huge},
        {"garbage", garbage},
        {"signature then garbage", signatureThenGarbage},
    };
    for (const Case& c : cases) {
        // A new log per case makes the count below belong to this one decode.
        ErrorLog log;
        // A failed decode must leave this 1 by 1 picture as it was, even when the damage appears
        // after the header was accepted.
        Image img(1, 1, Color4B{9, 9, 9, 9});
        EXPECT_FALSE(img.decodePng(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(img.width(), 1) << c.name;
        EXPECT_EQ(img.pixel(0, 0), (Color4B{9, 9, 9, 9})) << c.name;
    }
    ErrorLog log;
    Image img;
    // A null pointer with a nonzero size must be refused before a byte is read.
    EXPECT_FALSE(img.decodePng(nullptr, 10));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ImageDraw, FlipFillAndPixelAccessStayInsideThePicture) {
    Image img(2, 3);
    // Red carries the row number, so after the flip it tells where each row came from. The height
    // is odd, so the middle row must stay in place.
    for (int y = 0; y < 3; ++y) img.setPixel(0, y, Color4B{uint8_t(y), 0, 0, 255});
    img.flipVertical();
    EXPECT_EQ(img.pixel(0, 0).r, 2);
    EXPECT_EQ(img.pixel(0, 1).r, 1);
    EXPECT_EQ(img.pixel(0, 2).r, 0);

    const Color4B c{5, 6, 7, 8};
    Image canvas(4, 4);
    canvas.fillRect(-2, 2, 4, 100, c); // clipped to x 0..1, y 2..3
    int filled = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x < 2 && y >= 2;
            // Compares both ways: pixels inside must have the colour and those outside must not.
            EXPECT_EQ(canvas.pixel(x, y) == c, inside) << x << "," << y;
            filled += inside;
        }
    EXPECT_EQ(filled, 4);
    // Reads outside the picture give a default colour; x = 4 is the first column past the right
    // edge.
    EXPECT_EQ(canvas.pixel(-1, 0), Color4B{});
    EXPECT_EQ(canvas.pixel(4, 0), Color4B{});
    canvas.setPixel(99, 99, c); // ignored
}

TEST(ImageDraw, BlitCompositesStraightAlphaOverAndClips) {
    const Color4B opaqueBlue{0, 0, 255, 255};
    Image dst(3, 1, opaqueBlue);
    Image src(3, 1);
    src.setPixel(0, 0, Color4B{255, 0, 0, 128}); // half red over blue
    src.setPixel(1, 0, Color4B{255, 0, 0, 0});   // nothing
    src.setPixel(2, 0, Color4B{0, 255, 0, 255}); // replaces
    dst.blit(src, 0, 0);
    // With alpha 128, red is 255 * 128 / 255 = 128, the blue left over is 255 * 127 / 255 = 127,
    // and alpha is 128 + 127 = 255.
    EXPECT_EQ(dst.pixel(0, 0), (Color4B{128, 0, 127, 255}));
    EXPECT_EQ(dst.pixel(1, 0), opaqueBlue);
    EXPECT_EQ(dst.pixel(2, 0), (Color4B{0, 255, 0, 255}));

    // Over a transparent pixel the source comes out unchanged.
    Image clear(1, 1);
    clear.blit(Image(1, 1, Color4B{200, 100, 50, 77}), 0, 0);
    EXPECT_EQ(clear.pixel(0, 0), (Color4B{200, 100, 50, 77}));

    // Only the overlapping corner is touched.
    Image small(2, 2);
    Image patch(2, 2, Color4B{1, 2, 3, 255});
    // The offset puts the patch's pixel (1, 1) on (0, 0) and the other three outside.
    small.blit(patch, -1, -1);
    EXPECT_EQ(small.pixel(0, 0), (Color4B{1, 2, 3, 255}));
    EXPECT_EQ(small.pixel(1, 0), Color4B{});
    EXPECT_EQ(small.pixel(0, 1), Color4B{});
    // These two positions do not overlap the picture at all, one past the far corner and one left
    // of it, so nothing may change.
    small.blit(patch, 5, 5);
    small.blit(patch, -5, 0);
    EXPECT_EQ(small.pixel(1, 1), Color4B{});
}
