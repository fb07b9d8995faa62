#include "tools/runner/FrameCapture.h"

#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Renderer.h"

namespace runner {

std::unique_ptr<FrameCapture> FrameCapture::create(int frameWidth, int frameHeight) {
    std::unique_ptr<FrameCapture> capture(new FrameCapture());
    // The frame's own size until the game's design size is known.
    capture->design_ = eng::Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    if (!capture->makeContext(frameWidth, frameHeight)) return nullptr;
    return capture;
}

bool FrameCapture::makeContext(int frameWidth, int frameHeight) {
    context_ = eng::GLContext::create(frameWidth, frameHeight);
    if (!context_) return false;
    renderer_ = eng::GLRenderer::create(*context_, design_);
    if (!renderer_) return false;
    eng::Renderer::setCurrent(renderer_.get());
    return true;
}

FrameCapture::~FrameCapture() {
    if (eng::Renderer::current() == renderer_.get()) eng::Renderer::setCurrent(nullptr);
    renderer_.reset();
    context_.reset();
}

void FrameCapture::setDesignSize(eng::Size design) {
    design_ = design;
    renderer_->setDesignSize(design);
}

bool FrameCapture::save(const std::string& path) { return renderer_->saveFrame(path); }

bool FrameCapture::recreateContext() {
    const int width = context_->frameWidth(), height = context_->frameHeight();
    if (eng::Renderer::current() == renderer_.get()) eng::Renderer::setCurrent(nullptr);
    renderer_.reset();
    context_.reset();
    return makeContext(width, height);
}

} // namespace runner
