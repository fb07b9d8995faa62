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
// from a file.
//
// Memory: a picture loaded from a file drops its decoded pixels once they are
// uploaded and decodes the file again when a GL context must be filled anew
// (or when image() is asked again); a picture made from an image (a saved
// card, a capture) has no file to go back to and keeps its pixels. What the
// texture needs without its pixels (size, whether it has transparency) stays.
// The texture itself lives as long as something holds it: the texture cache
// lets go of a file's texture once nothing else does after a scene change
// (TextureCache.h), which deletes its GL texture; the next addImage of the
// file makes a new one from the file.
//
// GL contexts: GL names are only used, and deleted, while the context that
// made them is current. In another context (the old one was lost and a new one
// made) the texture fills itself again on its next use: pictures upload again,
// a render target's texture becomes a new texture, transparent unless its
// picture was kept (below).
//
// Render targets across a lost context: a device loses the GL context while
// the app is away, and with it whatever was drawn into render targets (the
// card in its envelope, the mask's snapshot), which the game draws only once.
// keepTargetPictures(), called as the app goes to the background while its
// context is still current, copies what every live target texture shows into
// memory; restoreTargetPictures(), called once a context is current again
// (the host's native init after a loss, or the return to the same context),
// puts each copy back where the context was lost and drops every copy. So
// nothing is kept while the app is in front, and a context lost in front of
// the user (no keep before it) leaves the targets transparent.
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

    // The GL texture name in the current context, uploading the pixels on
    // first use there; 0 without a context.
    unsigned glName();
    // Pixels (decoded on first use); never null after a successful create.
    // A placeholder's pixels are its drawn name. For a picture loaded from a
    // file the reference holds until the texture next uploads (which drops
    // the pixels again). For a render target's texture this reads the texture
    // back from GL each call, rows in texture order (row 0 = v 0 = the bottom
    // of what was drawn); use RenderTarget::readPixels for the upright picture.
    const Image& image();
    // Whether the decoded pixels are in memory now.
    bool holdsPixels() const { return image_ != nullptr && !targetTexture_; }
    // False only when every pixel is known to be opaque: a picture counts as
    // transparent until its pixels were first decoded, a render target's
    // texture always does. The renderer draws opaque pictures without blending.
    bool hasTransparency() const { return transparent_; }

    // Linear filtering (the default) or nearest-pixel ("aliased") sampling.
    void setAntiAlias(bool on);
    bool isAntiAlias() const { return antiAlias_; }

    // The texture a render target draws into: its GL texture (w x h RGBA,
    // transparent when made) is made by glName() in each context it is used
    // in, and deleted when the texture dies, so a sprite may keep showing it
    // after the target is gone.
    static Texture2D* createForTarget(int width, int height, const std::string& key);

    // See "Render targets across a lost context" above. Both act on the
    // context current on the calling thread and do nothing without one.
    static void keepTargetPictures();
    static void restoreTargetPictures();
    // Whether a copy of this target texture's picture is held in memory.
    bool holdsKeptPicture() const { return kept_ != nullptr; }

    ~Texture2D() override;

    bool init() { return true; }

private:
    void loadPixels();
    void upload(uint64_t contextId);
    void makeTargetTexture(uint64_t contextId);
    void applyFilter() const;
    void keepTransparencyOf(const Image& pixels);

    std::string name_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    bool placeholder_ = false;
    bool targetTexture_ = false;
    bool antiAlias_ = true;
    bool fromFile_ = false; // its pixels can be decoded again, so they are not kept
    bool transparent_ = true;
    unsigned glName_ = 0;
    uint64_t glContextId_ = 0; // the GLContext that glName_ belongs to
    std::unique_ptr<Image> image_;
    std::unique_ptr<Image> kept_; // a target's picture across a lost context, rows in GL order
};

} // namespace eng
