#pragma once
// Ends a test that drew with a headless renderer: scenes and cached textures go
// first, while their GL context is still current (so their GL names are freed
// in it), then the renderer and the context.
#include "platform/base/AutoreleasePool.h"
#include "platform/director/Director.h"
#include "platform/render/GLContext.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

#include <memory>

namespace testing_support {

inline void endScenesThenGL(std::unique_ptr<eng::GLRenderer>& renderer, std::unique_ptr<eng::GLContext>& context) {
    eng::Director::instance().reset();
    eng::TextureCache::instance().clear();
    eng::AutoreleasePool::instance().drain();
    eng::Renderer::setCurrent(nullptr);
    renderer.reset();
    context.reset();
}

} // namespace testing_support
