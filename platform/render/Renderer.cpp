/*
 * Holds the process-wide current renderer as a plain pointer, without owning it.
 */
#include "platform/render/Renderer.h"

namespace eng {

namespace {
Renderer* g_current = nullptr;
}

Renderer* Renderer::current() { return g_current; }

void Renderer::setCurrent(Renderer* renderer) { g_current = renderer; }

} // namespace eng
