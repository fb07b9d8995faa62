/*
 * Keeps a window-sized node registered for touches and keys while it runs with the matching switch
 * on. On a layer that is not running the setters only store their value; onEnter() registers with
 * what was stored and onExit() withdraws it. On a running layer the enable, mode and priority
 * setters update the dispatchers at once.
 */
#include "platform/scene/Layer.h"

#include "platform/director/Director.h"
#include "platform/director/KeypadDispatcher.h"
#include "platform/touch/TouchDispatcher.h"

namespace eng {

Layer* Layer::create() { return createWith<Layer>(); }

bool Layer::init() {
    // At position (0, 0) the layer starts at its parent's origin, yet it scales and rotates about
    // its centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    return true;
}

Layer::~Layer() {
    // A parent's destructor releases its children without calling onExit(), so a layer can die
    // while still registered.
    TouchDispatcher::instance().removeDelegate(this);
    KeypadDispatcher::instance().removeDelegate(this);
}

void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::AllAtOnce) TouchDispatcher::instance().addStandardDelegate(this, 0);
    else TouchDispatcher::instance().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterTouch() { TouchDispatcher::instance().removeDelegate(this); }

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    if (!isRunning()) return;
    if (on) registerWithTouchDispatcher();
    else unregisterTouch();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    if (touchEnabled_ && isRunning()) {
        // Mode and priority are handed over at registration, so a change needs a new one.
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning()) {
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    if (on) KeypadDispatcher::instance().addDelegate(this);
    else KeypadDispatcher::instance().removeDelegate(this);
}

void Layer::onEnter() {
    // Runs before Node::onEnter() enters the children, so this layer registers ahead of the layers
    // inside it.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::instance().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterTouch();
    if (keypadEnabled_) KeypadDispatcher::instance().removeDelegate(this);
    Node::onExit();
}

} // namespace eng
