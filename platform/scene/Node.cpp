/*
 * Implements the scene tree: ownership of children, local and world transforms, the running state
 * and the drawing order. A parent retains its children, and a child points back without retaining.
 * Entering, exiting, clean-up and drawing walk down the tree, while world transforms walk up
 * through the parents. Actions and timers live in shared managers keyed by node: onEnter() resumes
 * them, onExit() only pauses them, and cleanup() or the destructor drops them.
 */
#include "platform/scene/Node.h"

#include "platform/actions/Action.h"
#include "platform/actions/ActionManager.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace eng {

namespace {
// Grows with each construction, insertion and reorder, which gives nodes of equal z order a
// definite sequence.
uint64_t g_arrival = 0;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
} // namespace

Node* Node::create() { return createWith<Node>(); }

Node::Node() { arrival_ = ++g_arrival; }

Node::~Node() {
    // The managers know this node by its address, so their entries must go before the memory does.
    ActionManager::instance().removeAllActionsFromTarget(this);
    Scheduler::instance().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node and must not keep a pointer to it.
        child->parent_ = nullptr;
        child->release();
    }
}

std::string Node::typeName() const {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. A Label yields
    // "eng::Label", which is cut to "Label" below; if demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// These setters only store: the transform is computed from the fields on each call, so there is no
// cached matrix to invalidate.
void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 a) { anchor_ = a; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
void Node::setContentSize(Size s) { size_ = s; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float r) { rotation_ = r; }

// ---- hierarchy ----

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }

void Node::addChild(Node* child, int zOrder) {
    if (!child) {
        logError("Node::addChild: null child ignored");
        return;
    }
    // Accepting it would leave the child in two lists with only one parent_, and the old parent
    // would still hold it.
    if (child->parent_) {
        logError("Node::addChild: child already has a parent; ignored");
        return;
    }
    insertChild(child, zOrder);
    // Under a parent that is not running the child waits; the parent's own onEnter() brings it in
    // later.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, zOrder);
}

void Node::insertChild(Node* child, int zOrder) {
    // This reference is given back by detachChild(), removeAllChildrenWithCleanup() or the
    // destructor.
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only, in the order they were added; with duplicate tags the
    // earliest added wins.
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // The child exits and cleans up while it is still linked, so its callbacks can reach the
    // parent. The release comes last because it may destroy the child.
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node is destroyed before the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> old;
    // With the list emptied first, a child that removes itself in a callback is no longer found
    // and so is not released twice. Children added by a callback land in the new list and stay.
    old.swap(children_);
    for (Node* child : old) {
        if (running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // Even with an unchanged z order the child moves behind its equals in the sequence, so it is
    // drawn over them.
    child->arrival_ = ++g_arrival;
}

void Node::setZOrder(int z) {
    // Going through the parent also renews the arrival number. Without a parent the value is kept
    // for a later addChild() that names no z order.
    if (parent_) parent_->reorderChild(this, z);
    else zOrder_ = z;
}

std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> sorted = children_;
    // Children with (z, arrival) of (0, 5), (0, 9) and (-1, 12) come out as (-1, 12), (0, 5), (0,
    // 9).
    std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    return sorted;
}

// ---- lifecycle ----

void Node::onEnter() {
    // Set before the walk, so a child added from a callback is entered by addChild() itself.
    running_ = true;
    Scheduler::instance().resumeTarget(this);
    ActionManager::instance().resumeTarget(this);
    // A child's onEnter may add or remove siblings; walk a snapshot that is
    // kept alive for the walk.
    std::vector<Node*> snapshot = children_;
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot) {
        // Skips a sibling that was removed meanwhile, and one that addChild() has already entered.
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
    for (Node* c : snapshot) c->release();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot = children_;
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    for (Node* c : snapshot) c->release();
}

void Node::onExit() {
    running_ = false;
    Scheduler::instance().pauseTarget(this);
    ActionManager::instance().pauseTarget(this);
    std::vector<Node*> snapshot = children_;
    for (Node* c : snapshot) c->retain();
    for (Node* c : snapshot)
        if (c->parent_ == this && c->running_) c->onExit();
    for (Node* c : snapshot) c->release();
}

void Node::cleanup() {
    ActionManager::instance().removeAllActionsFromTarget(this);
    Scheduler::instance().unscheduleAllForTarget(this);
    std::vector<Node*> snapshot = children_;
    for (Node* c : snapshot) c->retain();
    // There is no parent check here, unlike in the walks above: a child detached meanwhile is
    // still cleaned up.
    for (Node* c : snapshot) c->cleanup();
    for (Node* c : snapshot) c->release();
}

// ---- space conversion ----

AffineTransform Node::nodeToParentTransform() const {
    const float rad = rotation_ * kDegToRad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    AffineTransform t;
    // Clockwise rotation in a y-up space.
    t.a = cs * scaleX_;
    // At 90 degrees and scale 1, b is -1 and c is 1, so the point (1, 0) goes to (0, -1): right
    // turns to down.
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // Scale and rotation pivot on the anchor point. A node that ignores its
    // anchor for its position (layers, scenes) still pivots on it; only its
    // position names its origin instead of the anchor.
    const Vec2 ap = getAnchorPointInPoints();
    // With the anchor at (50, 25), position (200, 100), scale 2 and no rotation, tx, ty is (100,
    // 50), which puts the anchor on the position. When the anchor is ignored it is (150, 75).
    const Vec2 at = ignoreAnchor_ ? position_ + ap : position_;
    t.tx = at.x - (t.a * ap.x + t.c * ap.y);
    t.ty = at.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The left operand of concat applies first, so the order runs from this node outwards to the
    // root.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

// Walks the parents and inverts anew on each call; keep the result when converting many points.
AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// Measured from the anchor point: a world point lying on the anchor gives (0, 0).
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }

Rect Node::boundingBox() const {
    // The result is in the parent's space and covers this node's own content size, not its
    // children.
    return nodeToParentTransform().apply(Rect(0, 0, size_.width, size_.height));
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        logError("Node::runAction: null action ignored");
        return nullptr;
    }
    // An action given to a node that is not running starts paused, and onEnter() resumes it.
    ActionManager::instance().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { ActionManager::instance().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { ActionManager::instance().removeAction(action); }
void Node::stopActionByTag(int tag) { ActionManager::instance().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return ActionManager::instance().getActionByTag(tag, this); }
unsigned Node::numberOfRunningActions() const { return ActionManager::instance().numberOfRunningActionsInTarget(this); }

// ---- timers ----

void Node::scheduleUpdate() { Scheduler::instance().scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { Scheduler::instance().unscheduleUpdate(this); }

void Node::scheduleKeyed(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat,
                         float delay) {
    // Timers follow the same rule as actions: added paused unless the node is running.
    Scheduler::instance().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::unscheduleAllSelectors() { Scheduler::instance().unscheduleAllForTarget(this); }

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Returning here leaves out the children as well.
    if (!visible_) return;
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    if (children_.empty()) {
        draw(renderer, toWorld);
        return;
    }
    const std::vector<Node*> sorted = sortedChildren();
    size_t i = 0;
    // Children below zero go behind the node's own drawing and the rest in front: for z orders -1,
    // 0 and 2, draw() comes right after -1.
    for (; i < sorted.size() && sorted[i]->zOrder_ < 0; ++i) sorted[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < sorted.size(); ++i) sorted[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace eng
