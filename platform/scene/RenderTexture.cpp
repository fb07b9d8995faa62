/*
 * Draws nodes into an off-screen target and shows the result through a child sprite that uses the
 * target's texture. begin() pushes the target on the current renderer and raises began_; end()
 * undoes both. Drawing goes through activeRenderer(), which is null while began_ is 0, so after a
 * refused outermost begin() the clears and visits do nothing.
 */
#include "platform/scene/RenderTexture.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/render/GLContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Sprite.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) { return createWith<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height) {
    target_ = RenderTarget::create(width, height); // logs its own refusal
    if (!target_) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(float(width), float(height)));
    sprite_ = Sprite::createWithTexture(target_->texture());
    sprite_->setFlipY(true);
    // Child positions count from this node's lower-left corner: a 200 x 100 picture puts its
    // sprite at (100, 50).
    sprite_->setPosition(float(width) / 2, float(height) / 2);
    addChild(sprite_.get());
    return true;
}

RenderTexture::~RenderTexture() {
    if (began_ > 0) logError("RenderTexture: destroyed between begin() and end()");
}

bool RenderTexture::canRender() const {
    // Without a GL context the id is 0 and the framebuffer test is passed over, so begin() still
    // pushes and counts.
    if (!Renderer::current()) return false;
    // Binding a target without a framebuffer would draw onto the frame instead.
    if (GLContext::currentId() != 0 && target_->framebuffer() == 0) {
        logError("RenderTexture: GL gives its picture no framebuffer in this context; drawing skipped");
        return false;
    }
    return true;
}

Renderer* RenderTexture::activeRenderer() const { return began_ > 0 ? Renderer::current() : nullptr; }

void RenderTexture::begin() {
    if (!canRender()) return;
    Renderer::current()->pushTarget(target_.get());
    ++began_;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    if (Renderer* renderer = activeRenderer()) renderer->clear(Color4F{r, g, b, a});
}

void RenderTexture::end() {
    if (!Renderer::current()) return; // logic runs never began either
    if (began_ == 0) {
        logError("RenderTexture: end() without begin() ignored");
        return;
    }
    --began_;
    Renderer::current()->popTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    begin();
    // end() belongs inside this test: when an idle texture's begin() is refused, began_ stays 0
    // and end() would log a missing begin(). Within an open pair began_ goes 1, 2, 1, leaving the
    // outer push in place.
    if (Renderer* renderer = activeRenderer()) {
        renderer->clear(Color4F{r, g, b, a});
        end();
    }
}

void RenderTexture::visitNode(Node* node) {
    if (!node) {
        logError("RenderTexture::visitNode: null node ignored");
        return;
    }
    if (Renderer* renderer = activeRenderer()) node->visit(*renderer, AffineTransform::identity());
}

Image RenderTexture::newImage() { return target_->readPixels(); }

bool RenderTexture::saveToFile(const std::string& fileName) {
    if (!Renderer::current() || target_->framebuffer() == 0) {
        logError("RenderTexture: cannot save '%s': this run renders nothing, so the picture is empty",
                 fileName.c_str());
        return false;
    }
    // Joined as is; no separator is added.
    const std::string path = FileUtils::instance().writableDirectory() + fileName;
    if (!target_->saveToFile(path)) {
        logError("RenderTexture: saving '%s' failed", path.c_str());
        return false;
    }
    return true;
}

} // namespace eng
