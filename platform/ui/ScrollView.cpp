/*
 * Scrolls by moving one container node inside a fixed view and cuts what is drawn to that view.
 * Drags and timed moves both end in the container's position, which is the only record of the
 * offset; a new touch-down or an immediate offset stops a running timed move first. Drags are
 * clamped to the content's range, while offsets set from code are taken as given. For drawing,
 * visit wraps the renderer in one that trims quads to the view's world rectangle before passing
 * them on, so nested scroll views cut in turn.
 */
#include "platform/ui/ScrollView.h"

#include "platform/base/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// Scheduling and unscheduling must use this same key, or stopAnimation would not find the running
// move.
const std::string kAnimationKey = "ScrollView.offset";

QuadVertex lerp(const QuadVertex& a, const QuadVertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    // Adding a half rounds to the nearest byte instead of cutting down: halfway from 0 to 255
    // gives 128, not 127.
    auto mixByte = [&](uint8_t x, uint8_t y) { return uint8_t(mix(float(x), float(y)) + 0.5f); };
    QuadVertex v;
    v.pos = {mix(a.pos.x, b.pos.x), mix(a.pos.y, b.pos.y)};
    v.color = {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
               mixByte(a.color.a, b.color.a)};
    v.u = mix(a.u, b.u);
    v.v = mix(a.v, b.v);
    return v;
}

// The vertex at (s, t) of a quad taken as a parallelogram from bl.
QuadVertex at(const Quad& q, float s, float t) { return lerp(lerp(q.bl, q.br, s), lerp(q.tl, q.tr, s), t); }

// The part [lo, hi] of the parameter range [0, 1] that maps inside [cMin, cMax]
// along one axis where the coordinate runs from p0 (at 0) to p1 (at 1).
bool paramRange(float p0, float p1, float cMin, float cMax, float& lo, float& hi) {
    // The coordinate is constant, so the division below would be by zero; the whole range is
    // either in or out.
    if (p0 == p1) {
        lo = 0;
        hi = 1;
        return p0 >= cMin && p0 <= cMax;
    }
    float a = (cMin - p0) / (p1 - p0);
    float b = (cMax - p0) / (p1 - p0);
    // A mirrored axis gives the limits in reverse. With p0 = 100, p1 = 0 and a clip of 25 to 200,
    // a = 0.75 and b = -1; swapped and limited, the range is [0, 0.75].
    if (a > b) std::swap(a, b);
    lo = std::max(0.0f, a);
    hi = std::min(1.0f, b);
    // The strict comparison drops a quad that only touches the clip edge, as its cut would have no
    // area.
    return lo < hi;
}

// Cuts every quad drawn through it to one world rectangle, then hands it on.
class ClipRenderer : public Renderer {
public:
    ClipRenderer(Renderer& inner, const Rect& clip) : inner_(inner), clip_(clip) {}

    void drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) override {
        // Inside a pushed target the coordinates are not taken as world ones, so the clip
        // rectangle does not apply. The count, not a flag, keeps this right for nested targets.
        if (targets_ > 0) {
            inner_.drawQuads(texture, quads, count, blend);
            return;
        }
        // The buffer keeps its capacity between calls. Quads enter it in their original order, so
        // what overlaps still draws in the same order, and the batch goes on as one call.
        kept_.clear();
        for (size_t i = 0; i < count; ++i) clipQuad(quads[i]);
        if (!kept_.empty()) inner_.drawQuads(texture, kept_.data(), kept_.size(), blend);
    }
    void setColorMask(bool r, bool g, bool b, bool a) override { inner_.setColorMask(r, g, b, a); }
    void flush() override { inner_.flush(); }
    void pushTarget(RenderTarget* target) override {
        ++targets_;
        inner_.pushTarget(target);
    }
    void popTarget() override {
        if (targets_ > 0) --targets_;
        inner_.popTarget();
    }
    void clear(Color4F colour) override { inner_.clear(colour); }

private:
    void clipQuad(const Quad& q) {
        const Vec2 p[4] = {q.bl.pos, q.br.pos, q.tl.pos, q.tr.pos};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& v : p) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        // The bounding box settles the simple cases first: fully outside is dropped, fully inside
        // is kept with its vertices untouched.
        if (x1 < clip_.minX() || x0 > clip_.maxX() || y1 < clip_.minY() || y0 > clip_.maxY()) return;
        if (x0 >= clip_.minX() && x1 <= clip_.maxX() && y0 >= clip_.minY() && y1 <= clip_.maxY()) {
            kept_.push_back(q);
            return;
        }
        const Vec2 s = q.br.pos - q.bl.pos; // the s direction
        const Vec2 t = q.tl.pos - q.bl.pos; // the t direction
        // Quarter turns come out of the sine and cosine a hair off the axes.
        const float eps = 1e-4f * (std::fabs(s.x) + std::fabs(s.y) + std::fabs(t.x) + std::fabs(t.y));
        auto zero = [eps](float v) { return std::fabs(v) <= eps; };
        // Zero when the fourth corner sits where the other three put it. Only then do s and t each
        // map linearly to one world axis, which paramRange relies on.
        const Vec2 corner = q.br.pos + t - q.tr.pos;
        const bool parallelogram = zero(corner.x) && zero(corner.y);
        float sLo, sHi, tLo, tHi;
        bool inside;
        if (parallelogram && zero(s.y) && zero(t.x)) {
            // Upright, mirrored or half-turned: s runs along world x and t along world y.
            inside = paramRange(q.bl.pos.x, q.br.pos.x, clip_.minX(), clip_.maxX(), sLo, sHi) &&
                     paramRange(q.bl.pos.y, q.tl.pos.y, clip_.minY(), clip_.maxY(), tLo, tHi);
        } else if (parallelogram && zero(s.x) && zero(t.y)) {
            // After a quarter turn the axes trade places: s is cut against the clip's y limits and
            // t against its x limits.
            inside = paramRange(q.bl.pos.y, q.br.pos.y, clip_.minY(), clip_.maxY(), sLo, sHi) &&
                     paramRange(q.bl.pos.x, q.tl.pos.x, clip_.minX(), clip_.maxX(), tLo, tHi);
        } else {
            // Turned by an odd angle: there is no quad that is exactly its cut.
            kept_.push_back(q);
            return;
        }
        if (!inside) return;
        // Corners go in as bl, br, tl, tr of the original orientation, so mirroring and turns
        // survive. If a quad runs from x = 0 to 100 and the clip starts at 25, sLo is 0.25 and u,
        // running from 0 to 1, starts at 0.25.
        kept_.push_back(Quad{at(q, sLo, tLo), at(q, sHi, tLo), at(q, sLo, tHi), at(q, sHi, tHi)});
    }

    Renderer& inner_;
    Rect clip_;
    int targets_ = 0;
    std::vector<Quad> kept_;
};

} // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return createWith<ScrollView>(viewSize, container);
}

bool ScrollView::init(Size viewSize, Node* container) {
    if (!Layer::init()) return false;
    viewSize_ = viewSize;
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    setContainer(container);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(Size size) { viewSize_ = size; }

void ScrollView::setContainer(Node* container) {
    if (!container) {
        logError("ScrollView::setContainer: null container ignored");
        return;
    }
    // Setting the same container again must not remove it, and it also keeps the current offset.
    if (container == container_.get()) return;
    if (container_) Layer::removeChild(container_.get(), true);
    if (container->getParent()) container->removeFromParentAndCleanup(false);
    container_ = container;
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2(0, 0));
    container->setPosition(0, 0);
    // The base version is needed: this class's own addChild would add the container to itself.
    Layer::addChild(container);
    // Copies the size to the scroll view without going through the override, which would only set
    // it on the container again.
    Node::setContentSize(container->getContentSize());
}

void ScrollView::setContentSize(Size size) {
    Layer::setContentSize(size);
    // The container may not exist yet when this is called.
    if (container_) container_->setContentSize(size);
}

void ScrollView::addChild(Node* child) { container_->addChild(child); }
void ScrollView::addChild(Node* child, int zOrder) { container_->addChild(child, zOrder); }
void ScrollView::addChild(Node* child, int zOrder, int tag) { container_->addChild(child, zOrder, tag); }

// ---- offset ----

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

// With a 200-high view and 500-high content the lowest y offset is -300; at scale 2 it is -800.
// Content 100 high gives +100, above the maximum of 0.
Vec2 ScrollView::minContainerOffset() const {
    const Size s = container_->getContentSize();
    return Vec2(viewSize_.width - s.width * container_->getScaleX(),
                viewSize_.height - s.height * container_->getScaleY());
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    // Content smaller than the view rests at its far end (top / right), as
    // the minimum offset is then above the maximum. An axis the view does not
    // scroll along keeps whatever offset it was given.
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const Vec2 now = getContentOffset();
    Vec2 out = now;
    // The lower limit is applied last so that it wins when the range is inverted: with lo = 100
    // and hi = 0, the result is 100 for every offset.
    if (direction_ != Direction::Vertical) out.x = std::max(lo.x, std::min(hi.x, offset.x));
    if (direction_ != Direction::Horizontal) out.y = std::max(lo.y, std::min(hi.y, offset.y));
    return out;
}

void ScrollView::stopAnimation() { Scheduler::instance().unschedule(this, kAnimationKey); }

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // Otherwise a timed move still running would overwrite this offset on its next tick.
    stopAnimation();
    container_->setPosition(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // Also keeps animDuration_ above zero for the division in the callback.
    if (seconds <= 0) {
        setContentOffset(offset, false);
        return;
    }
    animFrom_ = getContentOffset();
    animTo_ = offset;
    animElapsed_ = 0;
    animDuration_ = seconds;
    scheduleKeyed(
        kAnimationKey,
        [this](float dt) {
            animElapsed_ += dt;
            // Limited to 1 so that a long frame does not overshoot. Going from 0 to -300 in 0.15
            // s, a first tick of 0.05 s gives t = 1/3 and an offset of -100.
            const float t = std::min(1.0f, animElapsed_ / animDuration_);
            container_->setPosition(animFrom_ + (animTo_ - animFrom_) * t);
            if (t >= 1) stopAnimation();
        },
        0, Scheduler::kRepeatForever, 0);
}

// ---- touch ----

bool ScrollView::viewContains(Vec2 world) const {
    // Uses the view size, as getContentSize reports the container's size.
    return Rect(Vec2(), viewSize_).containsPoint(convertToNodeSpace(world));
}

bool ScrollView::touchBegan(Touch* touch) {
    if (dragging_) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!viewContains(touch->getLocation())) return false;
    stopAnimation();
    dragging_ = true;
    touchMoved_ = false;
    touch_ = touch;
    // Measured in the scroll view's own space, since the container's space shifts with each drag
    // step.
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!dragging_ || touch != touch_) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    Vec2 delta = point - touchPoint_;
    // Updated even for a move outside the view, so the distance covered out there is not added
    // when the finger comes back.
    touchPoint_ = point;
    if (!viewContains(touch->getLocation())) return;
    if (direction_ == Direction::Vertical) delta.x = 0;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (delta == Vec2(0, 0)) return;
    // Set before clamping, so pushing against the end of the content counts as a move too.
    touchMoved_ = true;
    // An offset parked outside the range from code is pulled back into it by the first drag step
    // along that axis.
    container_->setPosition(clamped(getContentOffset() + delta));
}

// Both fields change together. If dragging_ stayed set after a lost touch, touchBegan would refuse
// every later finger; touch_ is not retained and must not outlive the drag.
void ScrollView::endDrag() {
    dragging_ = false;
    touch_ = nullptr;
}

void ScrollView::touchEnded(Touch* touch) {
    if (touch == touch_) endDrag();
}

void ScrollView::setTouchEnabled(bool on) {
    if (!on) endDrag();
    Layer::setTouchEnabled(on);
}

void ScrollView::onExit() {
    endDrag();
    Layer::onExit();
}

// A cancelled drag leaves the content where it is; the offset is not restored.
void ScrollView::touchCancelled(Touch* touch) { touchEnded(touch); }

// ---- drawing ----

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!clipping_) {
        Layer::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    // The clip is fixed in world space before the subtree draws, so scrolling the container does
    // not move it. The wrapper lives only for this visit.
    ClipRenderer clip(renderer, toWorld.apply(Rect(Vec2(), viewSize_)));
    // Passes the parent's transform, not toWorld, which already includes this node's own.
    Layer::visit(clip, parentToWorld);
}

} // namespace eng
