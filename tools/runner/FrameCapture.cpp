#include "tools/runner/FrameCapture.h"

#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Renderer.h"

namespace runner {

std::unique_ptr<FrameCapture> FrameCapture::create(int frameWidth, int frameHeight) {
    std::unique_ptr<FrameCapture> capture(new FrameCapture());
    capture->width_ = frameWidth;
    capture->height_ = frameHeight;
    capture->context_ = eng::GLContext::create(frameWidth, frameHeight);
    if (!capture->context_) return nullptr;
    // The frame's own size until the game's design size is known.
    capture->renderer_ = eng::GLRenderer::create(
        *capture->context_, eng::Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight)));
    if (!capture->renderer_) return nullptr;
    eng::Renderer::setCurrent(capture->renderer_.get());
    return capture;
}

// Clears the current renderer only if it is still this one, so a replacement is left in place. The
// renderer was built on the context, so it goes first.
FrameCapture::~FrameCapture() {
    if (eng::Renderer::current() == renderer_.get()) eng::Renderer::setCurrent(nullptr);
    renderer_.reset();
    context_.reset();
}

void FrameCapture::setDesignSize(eng::Size design) { renderer_->setDesignSize(design); }

bool FrameCapture::save(const std::string& path) { return renderer_->saveFrame(path); }

void FrameCapture::loseContext() {
    if (!context_) return;
    width_ = context_->frameWidth();
    height_ = context_->frameHeight();
    // As on a device the renderer outlives its context: the old context goes
    // with every GL name in it, and the renderer, current all along, is
    // reloaded into the next one by the library's native init.
    context_.reset();
}

bool FrameCapture::makeContext() {
    loseContext();
    context_ = eng::GLContext::create(width_, height_);
    return context_ != nullptr;
}

} // namespace runner
