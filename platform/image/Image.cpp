#include "platform/image/Image.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"

#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace eng {

namespace {

// libpng reports errors by longjmp. That is only sound in C++ when the jump
// skips no destructor, so every call into libpng that can fail sits in a small
// function whose frame holds plain data only, and everything with a destructor
// (the pixel buffer, the row table, the file, the libpng structs) lives in the
// caller's frame.

struct PngErrorContext {
    char message[200] = "unknown error";
};

[[noreturn]] void onPngError(png_structp png, png_const_charp msg) {
    auto* ctx = static_cast<PngErrorContext*>(png_get_error_ptr(png));
    if (ctx) std::snprintf(ctx->message, sizeof ctx->message, "%s", msg ? msg : "unknown error");
    png_longjmp(png, 1);
}

// Warnings are about ancillary chunks (colour profiles, text, timestamps) that
// the engine does not use; the pixels are unaffected.
void onPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > r->size - r->offset) png_error(png, "data is truncated");
    std::memcpy(out, r->data + r->offset, length);
    r->offset += length;
}

struct ReadStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStructs() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

struct WriteStructs {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteStructs() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

// Reads the chunks before the pixel data and asks libpng to hand every colour
// type over as 8-bit RGBA. Runs under setjmp: plain data only in this frame.
bool readInfoAsRgba(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, Image::kMaxDimension, Image::kMaxDimension);
    png_read_info(png, info);

    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (hasTrns) png_set_tRNS_to_alpha(png);
    // Scaling (not stripping the low byte) so that 0xFFFF stays 0xFF and
    // mid-tones round to the nearest 8-bit value.
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTrns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (png_get_channels(png, info) != 4 || png_get_bit_depth(png, info) != 8) {
        png_error(png, "unsupported pixel layout");
    }
    *w = png_get_image_width(png, info);
    *h = png_get_image_height(png, info);
    return true;
}

// Runs under setjmp: plain data only in this frame.
bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    // The chunks after the pixel data are not read: they carry nothing the
    // engine uses, and a file cut off after its last pixel row still shows
    // the whole picture.
    png_read_image(png, rows);
    return true;
}

// Runs under setjmp: plain data only in this frame.
bool writeRgba(png_structp png, png_infop info, FILE* file, png_uint_32 w, png_uint_32 h, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

uint32_t readBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

} // namespace

Image::Image(int width, int height, Color4B fill) {
    create(width, height, fill);
}

void Image::create(int width, int height, Color4B fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Color4B Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

bool Image::loadPng(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        logError("Image: cannot open '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    if (std::ferror(file.get())) {
        logError("Image: cannot read '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    file.reset();
    std::string error;
    if (!decodeRgba(bytes.data(), bytes.size(), error)) {
        logError("Image: cannot decode '%s': %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool Image::decodePng(const uint8_t* data, size_t size) {
    std::string error;
    if (!decodeRgba(data, size, error)) {
        logError("Image: cannot decode PNG data (%zu bytes): %s", size, error.c_str());
        return false;
    }
    return true;
}

bool Image::decodeRgba(const uint8_t* data, size_t size, std::string& errorOut) {
    if (!data || size < sizeof kPngSignature || png_sig_cmp(data, 0, sizeof kPngSignature) != 0) {
        errorOut = "not a PNG signature";
        return false;
    }
    PngErrorContext error;
    ReadStructs s;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (s.png) s.info = png_create_info_struct(s.png);
    if (!s.info) {
        errorOut = "out of memory setting up the decoder";
        return false;
    }
    MemoryReader reader{data, size, 0};
    png_set_read_fn(s.png, &reader, readFromMemory);

    png_uint_32 w = 0, h = 0;
    if (!readInfoAsRgba(s.png, s.info, &w, &h)) {
        errorOut = error.message;
        return false;
    }
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    try {
        pixels.resize(size_t(w) * size_t(h) * 4);
        rows.resize(h);
    } catch (const std::bad_alloc&) {
        errorOut = "out of memory for " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
        return false;
    }
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + size_t(y) * size_t(w) * 4;
    if (!readRows(s.png, rows.data())) {
        errorOut = error.message;
        return false;
    }
    width_ = int(w);
    height_ = int(h);
    pixels_ = std::move(pixels);
    return true;
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        logError("Image: cannot save an empty %dx%d image to '%s'", width_, height_, path.c_str());
        return false;
    }
    const std::string temp = path + ".tmp";
    FilePtr file(std::fopen(temp.c_str(), "wb"));
    if (!file) {
        logError("Image: cannot create '%s': %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    PngErrorContext error;
    WriteStructs s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (s.png) s.info = png_create_info_struct(s.png);
    bool ok = s.info != nullptr;
    if (!ok) std::snprintf(error.message, sizeof error.message, "out of memory");

    if (ok) {
        std::vector<png_bytep> rows(static_cast<size_t>(height_));
        // libpng's row table is not const-qualified, but writing only reads it.
        auto* base = const_cast<uint8_t*>(pixels_.data());
        for (int y = 0; y < height_; ++y) rows[size_t(y)] = base + size_t(y) * size_t(width_) * 4;
        ok = writeRgba(s.png, s.info, file.get(), png_uint_32(width_), png_uint_32(height_), rows.data());
    }
    // Flushed and synced before the rename, so a crash or power cut leaves
    // either the old file or the complete new one.
    if (ok && (std::fflush(file.get()) != 0 || ::fsync(::fileno(file.get())) != 0)) {
        std::snprintf(error.message, sizeof error.message, "%s", std::strerror(errno));
        ok = false;
    }
    if (std::fclose(file.release()) != 0 && ok) {
        std::snprintf(error.message, sizeof error.message, "%s", std::strerror(errno));
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        std::snprintf(error.message, sizeof error.message, "rename failed: %s", std::strerror(errno));
        ok = false;
    }
    if (!ok) {
        std::remove(temp.c_str());
        logError("Image: cannot save '%s': %s", path.c_str(), error.message);
    }
    if (ok) FileUtils::instance().notifyFileWritten(path);
    return ok;
}

bool Image::readPngSize(const std::string& path, int& w, int& h) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        logError("Image: cannot open '%s': %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Signature, then the IHDR chunk: length, type, 13 bytes of data, CRC.
    uint8_t head[33];
    const size_t got = std::fread(head, 1, sizeof head, file.get());
    if (got != sizeof head || std::memcmp(head, kPngSignature, 8) != 0 || readBigEndian32(head + 8) != 13 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        logError("Image: '%s' does not start with a PNG header", path.c_str());
        return false;
    }
    if (uint32_t(crc32(0, head + 12, 17)) != readBigEndian32(head + 29)) {
        logError("Image: '%s' has a damaged PNG header", path.c_str());
        return false;
    }
    const uint32_t width = readBigEndian32(head + 16);
    const uint32_t height = readBigEndian32(head + 20);
    if (width == 0 || height == 0 || width > uint32_t(kMaxDimension) || height > uint32_t(kMaxDimension)) {
        logError("Image: '%s' claims an unusable size %ux%u", path.c_str(), unsigned(width), unsigned(height));
        return false;
    }
    w = int(width);
    h = int(height);
    return true;
}

void Image::flipVertical() {
    const size_t stride = size_t(width_) * 4;
    if (stride == 0) return;
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels_.begin() + ptrdiff_t(size_t(top) * stride),
                         pixels_.begin() + ptrdiff_t(size_t(top + 1) * stride),
                         pixels_.begin() + ptrdiff_t(size_t(bottom) * stride));
    }
}

void Image::fillRect(int x, int y, int w, int h, Color4B color) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // 64-bit ends so that huge sizes cannot overflow.
    const int x1 = int(std::min<int64_t>(int64_t(x) + w, width_));
    const int y1 = int(std::min<int64_t>(int64_t(y) + h, height_));
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) setPixel(col, row, color);
    }
}

void Image::blit(const Image& src, int x, int y) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = int(std::min<int64_t>(int64_t(x) + src.width_, width_));
    const int y1 = int(std::min<int64_t>(int64_t(y) + src.height_, height_));
    for (int row = y0; row < y1; ++row) {
        const uint8_t* s = &src.pixels_[(size_t(row - y) * size_t(src.width_) + size_t(x0 - x)) * 4];
        uint8_t* d = &pixels_[(size_t(row) * size_t(width_) + size_t(x0)) * 4];
        for (int col = x0; col < x1; ++col, s += 4, d += 4) {
            const unsigned sa = s[3];
            if (sa == 0) continue;
            if (sa == 255) {
                std::memcpy(d, s, 4);
                continue;
            }
            // Straight alpha: out = (src * sa + dst * da * (1 - sa)) / outA,
            // everything scaled by 255 * 255 to stay in integers.
            const unsigned da = d[3];
            const unsigned dWeight = da * (255 - sa);
            const unsigned outA = sa * 255 + dWeight;
            for (int c = 0; c < 3; ++c) {
                d[c] = uint8_t((s[c] * sa * 255 + d[c] * dWeight + outA / 2) / outA);
            }
            d[3] = uint8_t((outA + 127) / 255);
        }
    }
}

} // namespace eng
