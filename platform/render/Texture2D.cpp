#include "platform/render/Texture2D.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/image/Image.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLReadback.h"
#include "platform/render/Renderer.h"
#include "platform/render/TexturePlaceholder.h"

#include <GLES2/gl2.h>

#include <vector>

namespace eng {

namespace {

void flushCurrentRenderer() {
    if (Renderer* r = Renderer::current()) r->flush();
}

// Every live render-target texture, so their pictures can be kept when the
// context is about to go. GL objects are used on the GL thread only, and so
// is this list.
std::vector<Texture2D*>& liveTargetTextures() {
    // Never destroyed: textures torn down at exit still leave it.
    static auto& live = *new std::vector<Texture2D*>();
    return live;
}

bool anyTransparentPixel(const Image& pixels) {
    const uint8_t* p = pixels.data();
    for (size_t i = 3; i < pixels.dataSize(); i += 4)
        if (p[i] != 255) return true;
    return false;
}

} // namespace

Texture2D* Texture2D::createFromFile(const std::string& name) {
    Texture2D* t = createWith<Texture2D>();
    t->name_ = name;
    t->fromFile_ = true;
    // Both failures below have already logged their one line (the file
    // lookup, or the PNG header reader saying what is wrong with the file).
    t->path_ = FileUtils::instance().fullPathFor(name);
    int w = 0, h = 0;
    if (t->path_.empty() || !Image::readPngSize(t->path_, w, h)) {
        t->placeholder_ = true;
        w = h = kPlaceholderSize;
    }
    t->width_ = w;
    t->height_ = h;
    return t;
}

Texture2D* Texture2D::createFromImage(const Image& image, const std::string& key) {
    Texture2D* t = createWith<Texture2D>();
    t->name_ = key;
    t->width_ = image.width();
    t->height_ = image.height();
    t->image_ = std::make_unique<Image>(image);
    t->keepTransparencyOf(*t->image_);
    return t;
}

Texture2D* Texture2D::createForTarget(int width, int height, const std::string& key) {
    Texture2D* t = createWith<Texture2D>();
    t->name_ = key;
    t->width_ = width;
    t->height_ = height;
    t->targetTexture_ = true;
    liveTargetTextures().push_back(t);
    return t;
}

void Texture2D::keepTargetPictures() {
    const uint64_t current = GLContext::currentId();
    if (current == 0) return;
    flushCurrentRenderer();
    for (Texture2D* t : liveTargetTextures()) {
        // A texture never drawn in this context (or whose drawing a context
        // lost in front already took) shows nothing worth keeping.
        if (!t->glName_ || t->glContextId_ != current) continue;
        if (!t->kept_) t->kept_ = std::make_unique<Image>();
        readTextureRows(t->glName_, t->width_, t->height_, *t->kept_);
    }
}

void Texture2D::restoreTargetPictures() {
    const uint64_t current = GLContext::currentId();
    // Away with no context yet: the copies wait for the next one.
    if (current == 0) return;
    for (Texture2D* t : liveTargetTextures()) {
        if (!t->kept_) continue;
        // Made again from the copy; a texture the context kept needs nothing.
        if (!t->glName_ || t->glContextId_ != current) t->makeTargetTexture(current);
        t->kept_.reset();
    }
}

Texture2D::~Texture2D() {
    if (targetTexture_) std::erase(liveTargetTextures(), this);
    if (glName_ && glContextId_ == GLContext::currentId()) {
        // A pending batch may still name this texture.
        flushCurrentRenderer();
        glDeleteTextures(1, &glName_);
    }
}

void Texture2D::keepTransparencyOf(const Image& pixels) { transparent_ = anyTransparentPixel(pixels); }

void Texture2D::loadPixels() {
    image_ = std::make_unique<Image>();
    if (!placeholder_ && image_->loadPng(path_)) {
        if (image_->width() == width_ && image_->height() == height_) {
            keepTransparencyOf(*image_);
            return;
        }
        logError("Texture2D: '%s' decodes to %d x %d, its header said %d x %d; showing a placeholder", name_.c_str(),
                 image_->width(), image_->height(), width_, height_);
    }
    // The size stays what the header promised: the scene is laid out with it.
    placeholder_ = true;
    *image_ = makePlaceholderImage(name_, width_, height_);
    keepTransparencyOf(*image_);
}

const Image& Texture2D::image() {
    if (targetTexture_) {
        if (!image_) image_ = std::make_unique<Image>();
        // In a context where the target never drew, its picture is the new, transparent one.
        if (GLContext::currentId() != 0 && glName() != 0) {
            flushCurrentRenderer();
            readTextureRows(glName_, width_, height_, *image_);
        } else {
            image_->create(width_, height_);
        }
        return *image_;
    }
    if (!image_) loadPixels();
    return *image_;
}

unsigned Texture2D::glName() {
    const uint64_t current = GLContext::currentId();
    if (current == 0) return 0;
    if (glName_ && glContextId_ == current) return glName_;
    // A name of another context is not ours to delete here: it went with it.
    if (targetTexture_) {
        makeTargetTexture(current);
    } else {
        upload(current);
    }
    return glName_;
}

namespace {

// Binds a new texture name with the settings every texture here shares.
GLuint newTextureName() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Pictures of any size: NPOT textures in GLES 2.0 need clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return name;
}

} // namespace

void Texture2D::upload(uint64_t contextId) {
    const Image& pixels = image();
    glName_ = newTextureName();
    glContextId_ = contextId;
    applyFilter();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.empty() ? nullptr : pixels.data());
    // GL holds the picture now; the file gives it back whenever it is needed again.
    if (fromFile_) image_.reset();
}

void Texture2D::makeTargetTexture(uint64_t contextId) {
    // A fresh texture's content is undefined: it starts with the picture kept
    // across a lost context, or transparent, as a new target does.
    std::unique_ptr<Image> pixels = std::move(kept_);
    if (!pixels) pixels = std::make_unique<Image>(width_, height_);
    glName_ = newTextureName();
    glContextId_ = contextId;
    applyFilter();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels->empty() ? nullptr : pixels->data());
}

void Texture2D::applyFilter() const {
    const GLint filter = antiAlias_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture2D::setAntiAlias(bool on) {
    if (antiAlias_ == on) return;
    antiAlias_ = on;
    if (glName_ && glContextId_ == GLContext::currentId()) {
        // Quads already batched were meant with the old filter.
        flushCurrentRenderer();
        glBindTexture(GL_TEXTURE_2D, glName_);
        applyFilter();
    }
}

} // namespace eng
