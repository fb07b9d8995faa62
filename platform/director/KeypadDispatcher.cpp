/*
 * Keeps borrowed layer pointers in registration order, without duplicates, and delivers keys from
 * a snapshot of that list. The list holds no references, so a layer must be removed before it is
 * destroyed.
 */
#include "platform/director/KeypadDispatcher.h"

#include "platform/scene/Layer.h"

#include <algorithm>

namespace eng {

KeypadDispatcher& KeypadDispatcher::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static KeypadDispatcher& k = *new KeypadDispatcher();
    return k;
}

void KeypadDispatcher::addDelegate(Layer* layer) {
    if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}

void KeypadDispatcher::removeDelegate(Layer* layer) {
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
}

// A layer added by a handler waits for the next key, while one removed by an earlier handler is
// skipped. The retains keep snapshot pointers valid if a handler drops a layer's last other
// reference.
template <class F>
void KeypadDispatcher::dispatch(F call) {
    std::vector<Layer*> snapshot = layers_;
    for (Layer* l : snapshot) l->retain();
    for (Layer* l : snapshot)
        if (std::find(layers_.begin(), layers_.end(), l) != layers_.end()) call(l);
    for (Layer* l : snapshot) l->release();
}

void KeypadDispatcher::dispatchBack() {
    dispatch([](Layer* l) { l->keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenu() {
    dispatch([](Layer* l) { l->keyMenuClicked(); });
}

} // namespace eng
