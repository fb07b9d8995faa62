#pragma once
// The scene graph's node: a transform, a draw order and a list of children.
//
// Transform: position in the parent's space, anchor point (fraction of the
// content size, moved onto the position), x and y scale (negative mirrors),
// rotation in degrees clockwise. Children draw in z order, equal z in the
// order they were added (or reordered: a reorder counts as a new arrival, so a
// node reordered to its siblings' z draws above them).
//
// Ownership: a parent retains its children. Running state: a node runs while
// it is part of the running scene; its timers and actions advance only then.
// Leaving the stage pauses them; cleanup (removal with cleanup, or the scene
// being replaced) cancels them.
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/scheduler/Scheduler.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }

    // ---- transform ----
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // Layers and scenes keep their origin at their position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size s);
    Size getContentSize() const { return size_; }

    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The uniform scale; meaningful when both axes agree (x is returned).
    float getScale() const { return scaleX_; }

    void setRotation(float degreesClockwise);
    float getRotation() const { return rotation_; }

    // ---- appearance ----
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // ---- identity ----
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    // Class name for traces and dumps ("Sprite", or the game's layer class).
    virtual std::string typeName() const;

    // ---- hierarchy ----
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // Searches direct children only; null when absent.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int zOrder);
    void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    // Children sorted for drawing: by z, then by arrival.
    std::vector<Node*> sortedChildren() const;

    // ---- lifecycle ----
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops the node's actions and timers and those of its children.
    virtual void cleanup();

    // ---- space conversion ----
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Node space relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // The content rectangle in the parent's space, after scale and rotation.
    Rect boundingBox() const;

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // ---- timers ----
    // Per-frame `update(dt)`.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // Repeating (or `repeat` + 1 times) after `delay`, every `interval` seconds.
    // Asking again for a method that is still pending keeps its pending time
    // and only updates the interval.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = Scheduler::kRepeatForever,
                  float delay = 0) {
        scheduleKeyed(keyOf(fn), [this, fn](float dt) { (static_cast<T*>(this)->*fn)(dt); }, interval, repeat,
                      delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        Scheduler::instance().unschedule(this, keyOf(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return Scheduler::instance().isScheduled(this, keyOf(fn));
    }
    // The same with a caller-chosen key.
    void scheduleKeyed(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat,
                       float delay);
    void unscheduleAllSelectors();

    // ---- drawing ----
    // Visits the subtree: children with negative z, this node's draw, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    Node();
    ~Node() override;

protected:

    template <class F>
    static std::string keyOf(F fn) {
        std::string key(sizeof fn, '\0');
        std::memcpy(key.data(), &fn, sizeof fn);
        return key;
    }

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    void* userData_ = nullptr;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
};

} // namespace eng
