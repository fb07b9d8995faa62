/*
 * Steps the game's frames, owns the scene on stage and turns the host's touches into dispatched
 * events. Scene requests made through replaceScene or finishTransition only fill next_;
 * setNextScene acts on it during mainLoop, while runWithScene enters a first scene at once. During
 * a transition running_ holds the transition itself, so code that needs the real scene has to look
 * through it. Touches bypass the frame loop: they are dispatched on arrival, and a fixed table of
 * slots remembers the fingers between calls.
 */
#include "platform/director/Director.h"

#include "platform/actions/ActionManager.h"
#include "platform/base/AutoreleasePool.h"
#include "platform/base/Log.h"
#include "platform/director/KeypadDispatcher.h"
#include "platform/director/TransitionScene.h"
#include "platform/http/HttpClient.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/touch/TouchDispatcher.h"

namespace eng {

Director& Director::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static Director& d = *new Director();
    return d;
}

void Director::setFrameSize(float width, float height) {
    frame_ = Size(width, height);
    hasView_ = true;
}

void Director::setDesignResolutionSize(float width, float height) {
    design_ = Size(width, height);
    hasDesign_ = true;
}

Size Director::getWinSize() const { return hasDesign_ ? design_ : frame_; }

// Scales each axis separately, then flips y. With a 2048 x 1536 frame and a 1024 x 768 design,
// view (512, 384) scales to (256, 192) and comes out as (256, 576). A frame side of zero uses a
// factor of 1, which avoids the division.
Vec2 Director::convertToGL(Vec2 view) const {
    const Size win = getWinSize();
    const float sx = frame_.width > 0 ? win.width / frame_.width : 1;
    const float sy = frame_.height > 0 ? win.height / frame_.height : 1;
    return {view.x * sx, win.height - view.y * sy};
}

Vec2 Director::convertToUI(Vec2 gl) const {
    const Size win = getWinSize();
    const float sx = win.width > 0 ? frame_.width / win.width : 1;
    const float sy = win.height > 0 ? frame_.height / win.height : 1;
    return {gl.x * sx, (win.height - gl.y) * sy};
}

void Director::runWithScene(Scene* scene) {
    // A scene still waiting in next_ counts as running, so it is replaced in the queue and never
    // enters.
    if (running_ || next_) {
        logError("Director::runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    if (!scene) {
        logError("Director::runWithScene: null scene ignored");
        return;
    }
    next_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Director::replaceScene: null scene ignored");
        return;
    }
    // Later requests overwrite earlier ones, so only the last scene asked for before the swap
    // enters.
    next_ = scene;
}

Scene* Director::getActiveScene() const {
    if (auto* t = dynamic_cast<TransitionScene*>(running_.get())) return t->getInScene();
    return running_.get();
}

bool Director::isInTransition() const { return dynamic_cast<TransitionScene*>(running_.get()) != nullptr; }

void Director::finishTransition(Scene* incoming) {
    // The swap itself waits for the frame's scene-change step.
    if (!next_) next_ = incoming;
}

void Director::setNextScene() {
    // Emptying next_ before any scene callback runs means that a replaceScene made from onEnter or
    // onExit stays queued for the next frame instead of being lost here.
    RefPtr<Scene> next = std::move(next_);
    next_.reset();
    // A transition that is still under way ends before anything else happens.
    if (auto* t = dynamic_cast<TransitionScene*>(running_.get())) {
        // Reassigning running_ could drop the last reference to the transition, whose incoming
        // scene is still needed, so this one holds it until the block ends.
        RefPtr<Scene> keep = running_;
        Scene* in = t->getInScene();
        t->finish();
        running_ = in;
        sceneLeft_ = true;
        // The transition's own request names a scene that has already entered, so entering it
        // again would be wrong. Any other scene falls through, and the incoming one then exits
        // like a plain running scene.
        if (next.get() == in) return;
    }
    if (auto* t = dynamic_cast<TransitionScene*>(next.get())) {
        // The outgoing scene needs its own reference because running_ moves to the transition
        // before start is called. It is null when nothing was running.
        RefPtr<Scene> out = running_;
        running_ = next;
        t->start(out.get());
        return;
    }
    if (running_) {
        running_->onExit();
        running_->cleanup();
        sceneLeft_ = true;
    }
    running_ = next;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::mainLoop() { mainLoop(float(interval_)); }

void Director::mainLoop(float dt) {
    // A stopped director skips the whole frame, including the release pool, so deferred releases
    // wait until animation starts again.
    if (!animating_) return;
    // The count goes up before either manager ticks, so both work with the same frame number.
    ++frame_count_;
    totalTime_ += dt;
    ActionManager::instance().setCurrentFrame(frame_count_);
    Scheduler::instance().setCurrentFrame(frame_count_);
    ActionManager::instance().tick(dt, frame_count_);
    Scheduler::instance().tick(dt, frame_count_);
    HttpClient::getInstance()->dispatchResponses();
    if (next_) setNextScene();
    if (frameDrawing_) drawFrame();
    AutoreleasePool::instance().drain();
    if (sceneLeft_) {
        // The old scene and everything it alone held are freed by now.
        sceneLeft_ = false;
        TextureCache::instance().removeUnusedTextures();
    }
    if (observer_) observer_();
}

void Director::drawFrame() {
    Renderer* r = Renderer::current();
    if (!r || !running_) return;
    r->clear(Color4F{0, 0, 0, 1});
    running_->visit(*r, AffineTransform::identity());
    r->endFrame();
}

size_t Director::activeTouchCount() const {
    size_t n = 0;
    for (const auto& t : touches_)
        if (t) ++n;
    return n;
}

void Director::handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& view) {
    TouchSet set;
    std::vector<RefPtr<Touch>> keep;
    // Ids and positions are paired by index; surplus entries in the longer list are ignored.
    const size_t n = std::min(ids.size(), view.size());
    for (size_t i = 0; i < n; ++i) {
        int slot = -1;
        for (int s = 0; s < kMaxTouches; ++s)
            if (touches_[s] && touchIds_[s] == ids[i]) slot = s;
        if (phase == TouchPhase::Began) {
            if (slot >= 0) {
                // A second down for a finger that is already down: the host lost
                // its lift. End the old touch first so handlers stay balanced.
                logError("touch %d began twice; ending the first", ids[i]);
                handleTouchesCancel({ids[i]}, {touches_[slot]->getLocationInView()});
                slot = -1;
            }
            for (int s = 0; s < kMaxTouches && slot < 0; ++s)
                if (!touches_[s]) slot = s;
            // With ten fingers down an eleventh gets no slot, so its later moves and lift find no
            // match and are skipped too.
            if (slot < 0) {
                logError("touch %d ignored: %d fingers are already down", ids[i], kMaxTouches);
                continue;
            }
            Touch* t = Touch::create(ids[i]);
            t->setTouchInfo(view[i], true);
            touches_[slot] = t;
            touchIds_[slot] = ids[i];
            set.push_back(t);
            continue;
        }
        if (slot < 0) continue; // moved or lifted without a down: nothing to tell
        Touch* t = touches_[slot].get();
        t->setTouchInfo(view[i], false);
        set.push_back(t);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            // The slot is freed before dispatch, so handlers that ask for activeTouchCount no
            // longer see this finger; keep holds the touch until they have returned.
            keep.push_back(touches_[slot]);
            touches_[slot].reset();
        }
    }
    if (set.empty()) return;
    const TouchDispatcher::Phase p = phase == TouchPhase::Began   ? TouchDispatcher::Phase::Began
                                     : phase == TouchPhase::Moved ? TouchDispatcher::Phase::Moved
                                     : phase == TouchPhase::Ended ? TouchDispatcher::Phase::Ended
                                                                  : TouchDispatcher::Phase::Cancelled;
    TouchDispatcher::instance().dispatch(p, set);
}

void Director::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& view) {
    handleTouches(TouchPhase::Began, ids, view);
}
void Director::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& view) {
    handleTouches(TouchPhase::Moved, ids, view);
}
void Director::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& view) {
    handleTouches(TouchPhase::Ended, ids, view);
}
void Director::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& view) {
    handleTouches(TouchPhase::Cancelled, ids, view);
}

void Director::handleBackKey() { KeypadDispatcher::instance().dispatchBack(); }

void Director::reset() {
    // A running transition is finished first, leaving its incoming scene as the one that exits
    // below.
    if (auto* t = dynamic_cast<TransitionScene*>(running_.get())) {
        RefPtr<Scene> keep = running_;
        t->finish();
        running_ = t->getInScene();
    }
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_.reset();
    // Cleared after the exit callbacks, so a scene they ask for is dropped as well.
    next_.reset();
    sceneLeft_ = false;
    for (auto& t : touches_) t.reset();
    // Pending requests hold their targets; drop them while the graph exists.
    HttpClient::getInstance()->shutdown();
    TouchDispatcher::instance().setDispatchEvents(true);
    // Draining comes before the two managers are reset, so anything the released objects still do
    // to them is wiped afterwards. The animation interval and the frame observer keep their values
    // through a reset.
    AutoreleasePool::instance().drain();
    ActionManager::instance().reset();
    Scheduler::instance().reset();
    hasDesign_ = false;
    hasView_ = false;
    frame_ = design_ = Size();
    animating_ = true;
    frameDrawing_ = true;
    frame_count_ = 0;
    totalTime_ = 0;
}

} // namespace eng
