/*
 * Runs a timed change between two scenes and draws the fade variant. start() switches touches off
 * and brings the incoming scene on stage, update() adds up frame time until the duration is
 * reached and then tells the Director, and finish() cleans up the old scene before touches come
 * back. The fade keeps no progress of its own: visit() works it out from the elapsed time.
 */
#include "platform/director/TransitionScene.h"

#include "platform/director/Director.h"
#include "platform/render/Renderer.h"
#include "platform/touch/TouchDispatcher.h"

#include <algorithm>

namespace eng {

bool TransitionScene::initWithDuration(double seconds, Scene* incoming) {
    if (!Scene::init() || !incoming) return false;
    duration_ = std::max(0.0, seconds);
    in_ = incoming;
    return true;
}

void TransitionScene::start(Scene* outgoing) {
    out_ = outgoing;
    TouchDispatcher::instance().setDispatchEvents(false);
    if (out_) out_->onExit();
    in_->onEnter();
    onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        // Set before the call, so later updates return early and the Director is told once.
        finished_ = true;
        Director::instance().finishTransition(in_.get());
    }
}

void TransitionScene::finish() {
    if (out_) {
        out_->cleanup();
        out_.reset();
    }
    TouchDispatcher::instance().setDispatchEvents(true);
    onExit();
    cleanup();
    in_->onEnterTransitionDidFinish();
}

TransitionFade* TransitionFade::create(double seconds, Scene* incoming, Color3B colour) {
    return createWith<TransitionFade>(seconds, incoming, colour);
}

bool TransitionFade::init(double seconds, Scene* incoming, Color3B colour) {
    colour_ = colour;
    return initWithDuration(seconds, incoming);
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    const double half = duration_ / 2;
    const bool first = elapsed_ < half && out_;
    Scene* shown = first ? out_.get() : in_.get();
    if (shown) shown->visit(renderer, parentToWorld);
    // With an outgoing scene and a duration of 2, elapsed times 0.5 and 1.5 both give k = 0.5,
    // which becomes alpha 128. A zero duration gives 0, so no colour covers the scene.
    double k = half <= 0 ? 0 : (first ? elapsed_ / half : 1.0 - (elapsed_ - half) / half);
    k = std::clamp(k, 0.0, 1.0);
    const Size s = Director::instance().getWinSize();
    const Color4B c{colour_.r, colour_.g, colour_.b, static_cast<uint8_t>(k * 255.0 + 0.5)};
    Quad q;
    q.bl = {Vec2(0, 0), c, 0, 0};
    q.br = {Vec2(s.width, 0), c, 1, 0};
    q.tl = {Vec2(0, s.height), c, 0, 1};
    q.tr = {Vec2(s.width, s.height), c, 1, 1};
    renderer.drawQuads(nullptr, &q, 1, kDefaultBlend);
}

} // namespace eng
