#pragma once
// A picture held in memory as 8-bit RGBA with straight (not premultiplied)
// alpha, row 0 being the top row.
//
// Image is a plain value: copying copies the pixels. PNG files of every colour
// type and bit depth load into the same layout, so the renderer and the
// drawing helpers deal with one format only. Every failure (missing file,
// corrupt or truncated data, a directory that does not exist) is reported by
// a false result and one error log line; the image is then left as it was.
//
// Width and height are independent: an image may be 0 pixels wide and still
// have a height (an empty text label keeps its line height).
#include "platform/base/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image {
public:
    // Larger pictures are refused as corrupt: no GPU the game runs on takes a
    // texture this big, and a damaged header must not turn into a huge allocation.
    static constexpr int kMaxDimension = 16384;

    Image() = default;
    Image(int width, int height, Color4B fill = {});

    // Replaces the contents with a width x height picture filled with `fill`.
    // Negative sizes count as 0.
    void create(int width, int height, Color4B fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    // True when the image holds no pixel (either side is 0).
    bool empty() const { return pixels_.empty(); }

    // Row-major RGBA bytes, width() * 4 bytes per row, top row first.
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    size_t dataSize() const { return pixels_.size(); }

    // Outside the picture, pixel() reads transparent black and setPixel() does nothing.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);

    // Decodes a PNG file (full path) or PNG bytes in memory.
    bool loadPng(const std::string& path);
    bool decodePng(const uint8_t* data, size_t size);

    // Writes an RGBA PNG. The file appears complete or not at all: the data
    // goes to a temporary file beside it, is flushed to disk, then renamed
    // over `path`. An empty image cannot be saved.
    bool savePng(const std::string& path) const;

    // Reads the size from the file's header without decoding any pixel.
    // w and h are left untouched on failure.
    static bool readPngSize(const std::string& path, int& w, int& h);

    // Swaps rows top to bottom (GL read-backs arrive bottom row first).
    void flipVertical();

    // Sets every pixel of the rectangle to `color` as it is (no blending),
    // clipped to the picture.
    void fillRect(int x, int y, int w, int h, Color4B color);

    // Composites `src` over this image with its top-left corner at (x, y),
    // using straight-alpha "over"; the parts outside this image are dropped.
    void blit(const Image& src, int x, int y);

private:
    // Replaces the contents on success; on failure leaves them and says why.
    bool decodeRgba(const uint8_t* data, size_t size, std::string& error);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace eng
