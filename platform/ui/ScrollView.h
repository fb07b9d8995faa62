#pragma once
// A window onto a larger container that the finger drags.
//
// Geometry: the scroll view is a layer whose origin is the bottom-left corner
// of its view (viewSize wide and high). The container is its child with its
// anchor at (0, 0); the content offset is simply the container's position,
// so offset (0, 0) shows the container's bottom-left corner at the view's
// bottom-left corner, and a tall list scrolled to its start shows its lowest
// items. setContentSize sets the container's size (the scrollable content),
// which is also what getContentSize reports; the view size is separate.
//
// Children added through a ScrollView pointer go into the container (the
// addChild overloads here hide Node's; a call through a Node pointer adds
// to the scroll view itself, outside the scrolled content).
//
// Dragging: a targeted touch handler at the layer's touch priority (0 unless
// changed) that does not swallow, so menus inside the list and the scene see
// the same touch. A touch-down inside the view, while the scroll view and all
// its ancestors are visible, starts a drag (one finger at a time). Moves
// inside the view shift the content with the finger along the allowed
// direction, kept within [minContainerOffset, maxContainerOffset]; moves
// outside the view are ignored. There is no fling or bounce after release.
// setContentOffset itself does not clamp: the game parks lists at chosen
// offsets.
//
// Drawing: with clipping on (the default) whatever the subtree draws is cut
// to the view rectangle in world space. The renderer has no scissor, so the
// cut is done on the quads: axis-aligned quads (the usual case, even when
// mirrored or turned by quarter turns) are trimmed exactly, texture
// coordinates and colours interpolated; other quads are drawn whole when they
// cross the edge and dropped when they lie fully outside. Draws into a render
// target pushed inside the subtree are not cut.
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace eng {

class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };
    // The time an animated setContentOffset takes.
    static constexpr float kAnimationDuration = 0.15f;

    // A null container gives the scroll view a plain node of the view's size.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool init() override { return init(Size(200, 200), nullptr); }
    bool init(Size viewSize, Node* container);

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    // The new container replaces (and removes) the old one; null is logged and ignored.
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }

    // The container's size.
    void setContentSize(Size size) override;

    // Moves the container at once, or over kAnimationDuration when animated.
    void setContentOffset(Vec2 offset, bool animated = false);
    // Moves it linearly over `seconds` (at once for 0 or less).
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    // The offset that shows the container's far (top / right) end, and its start (0, 0).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    bool isDragging() const { return dragging_; }
    // True once the current (or last) drag moved the content.
    bool isTouchMoved() const { return touchMoved_; }

    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);

    // Switching touch off (through a ScrollView pointer) or leaving the stage
    // ends a drag under way, so the next touch-down starts afresh.
    void setTouchEnabled(bool on);
    void onExit() override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    Vec2 clamped(Vec2 offset) const;
    bool viewContains(Vec2 world) const;
    void stopAnimation();
    void endDrag();

    RefPtr<Node> container_;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Touch* touch_ = nullptr; // the dragging finger, while dragging
    Vec2 touchPoint_;        // its last location in the scroll view's space
    Vec2 animFrom_, animTo_;
    float animElapsed_ = 0, animDuration_ = 0;
};

} // namespace eng
