#pragma once
// A full-window node that can take touches, the back key and per-frame updates.
//
// Touch: off by default. With touch on, the layer registers while it runs:
// as a standard (all-at-once) handler at priority 0 unless it asked for the
// one-by-one mode, in which case it is a targeted handler with its priority
// and swallow flag. Subclasses may override registerWithTouchDispatcher.
#include "platform/scene/Node.h"
#include "platform/touch/TouchDelegate.h"

namespace eng {

class Layer : public Node, public TouchDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallow) { swallowsTouches_ = swallow; }
    virtual void registerWithTouchDispatcher();

    // The back key reaches running layers that enabled it.
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

    void onEnter() override;
    void onExit() override;

    Ref* delegateRef() override { return this; }
    Layer() = default;
    ~Layer() override;

private:
    void unregisterTouch();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallowsTouches_ = true;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
};

} // namespace eng
