/*
 * Keeps a list of touches without duplicates: hold appends each newcomer at the back, so index 0
 * is the first to go when room is needed, and release removes lifted ones by pointer.
 */
#include "Classes/core/HeldTouches.h"

#include "platform/base/Log.h"

namespace HeldTouches {

void hold(eng::RefArray& held, eng::Touch* touch) {
    if (held.contains(touch)) return;
    for (size_t i = 0; i < held.count(); ++i) {
        if (held.atAs<eng::Touch>(i)->getID() == touch->getID()) {
            eng::log("touch %d began again while held; the stale one is dropped", touch->getID());
            held.removeAt(i);
            // The indices after i have shifted, so the scan stops here.
            break;
        }
    }
    if (held.count() >= kMax) {
        eng::log("%zu touches held; the oldest is dropped", held.count());
        held.removeAt(0);
    }
    held.add(touch);
}

void release(eng::RefArray& held, const eng::TouchSet& lifted) {
    for (eng::Touch* t : lifted) held.remove(t);
}

} // namespace HeldTouches
