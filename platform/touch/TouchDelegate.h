#pragma once
// What the touch dispatcher calls. A targeted handler sees one touch at a time
// and claims it by returning true from touchBegan; only the claimant sees the
// rest of that touch. A standard handler sees the sets of touches that no
// targeted handler swallowed, after every targeted handler.
#include "platform/touch/Touch.h"

namespace eng {

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    virtual bool touchBegan(Touch*) { return false; }
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}

    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet&) {}

    // The Ref that owns this delegate, kept alive across a dispatch.
    virtual Ref* delegateRef() = 0;
};

} // namespace eng
