#pragma once
// A picture the scene graph can draw.
//
// Its size is known without a GL context (read from the file's header), so
// logic runs lay out scenes exactly as rendered runs do. Pixels are decoded
// and uploaded the first time a renderer needs them. A picture whose file is
// missing or unreadable becomes a placeholder of kPlaceholderSize that shows
// its file name; the failure is logged once. A file whose header reads but
// whose pixels do not keeps the header's size (the scene was laid out with
// it) and shows the placeholder picture at that size.
//
// Texture coordinates: v = 0 is row 0 of image(), the top of a picture loaded
// from a file. Pixels stay in memory after the upload, so a texture survives
// a re-created GL context (it uploads again into the new one). GL names are
// only used, and deleted, while the context that made them is current.
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

#include <memory>
#include <string>

namespace eng {

class Image;

class Texture2D : public Ref {
public:
    static constexpr int kPlaceholderSize = 100;

    // `name` is looked up on the data search path.
    static Texture2D* createFromFile(const std::string& name);
    // A copy of the pixels, known under `key` (captured images).
    static Texture2D* createFromImage(const Image& image, const std::string& key);

    const std::string& name() const { return name_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return Size(float(width_), float(height_)); }
    bool isPlaceholder() const { return placeholder_; }

    // The GL texture name, uploading the pixels on first use; 0 without a context.
    unsigned glName();
    // Pixels (decoded on first use); never null after a successful create.
    // A placeholder's pixels are its drawn name. For a render target's texture
    // this reads the texture back from GL each call, rows in texture order
    // (row 0 = v 0 = the bottom of what was drawn); use RenderTarget::readPixels
    // for the upright picture.
    const Image& image();

    // Linear filtering (the default) or nearest-pixel ("aliased") sampling.
    void setAntiAlias(bool on);
    bool isAntiAlias() const { return antiAlias_; }

    // Render targets draw into a texture that they own. The texture takes over
    // `glName` (made in the current context) and deletes it when it dies, so
    // a sprite may keep showing it after the target is gone.
    static Texture2D* createForTarget(int width, int height, unsigned glName, const std::string& key);

    ~Texture2D() override;

    bool init() { return true; }

private:
    void loadPixels();
    void upload(uint64_t contextId);
    void applyFilter() const;

    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool placeholder_ = false;
    bool targetTexture_ = false;
    bool antiAlias_ = true;
    unsigned glName_ = 0;
    uint64_t glContextId_ = 0; // the GLContext that glName_ belongs to
    std::unique_ptr<Image> image_;
};

} // namespace eng
