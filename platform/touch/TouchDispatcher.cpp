/*
 * Delivers each batch of touches in two passes: targeted delegates take touches singly and may
 * claim them, then standard ones get whatever was not swallowed as one set. The handler list is
 * sorted on every registration, and dispatch walks a copy of it, looking each delegate up again
 * before calling it. Claims made in the Began phase live in the handler record and decide who
 * hears the later phases.
 */
#include "platform/touch/TouchDispatcher.h"

#include <algorithm>

namespace eng {

TouchDispatcher& TouchDispatcher::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static TouchDispatcher& d = *new TouchDispatcher();
    return d;
}

// A null or already registered delegate is ignored, so a second registration changes neither
// priority nor swallowing.
void TouchDispatcher::add(TouchDelegate* d, int priority, bool targeted, bool swallows) {
    if (!d || isRegistered(d)) return;
    handlers_.push_back(new Handler{d, priority, ++nextOrder_, targeted, swallows, false, {}});
    sortHandlers();
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallows) {
    add(d, priority, true, swallows);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* d, int priority) { add(d, priority, false, false); }

void TouchDispatcher::sortHandlers() {
    // order grows with each registration, so the larger one sorts first: targeted handlers added
    // as A (0), B (-128), C (0) run as B, C, A.
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler* a, const Handler* b) {
        if (a->targeted != b->targeted) return a->targeted;
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->order > b->order;
    });
}

TouchDispatcher::Handler* TouchDispatcher::handlerFor(TouchDelegate* d) {
    for (Handler* h : handlers_)
        if (h->delegate == d && !h->removed) return h;
    return nullptr;
}

bool TouchDispatcher::isRegistered(const TouchDelegate* d) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const Handler* h) { return h->delegate == d && !h->removed; });
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Handler* h) { return h->delegate == d && !h->removed; });
    if (it == handlers_.end()) return;
    // The handler record stays valid for a dispatch that holds a snapshot; it
    // is deleted by whoever holds the last view of it (see dispatch).
    (*it)->removed = true;
    (*it)->delegate = nullptr;
    Handler* h = *it;
    handlers_.erase(it);
    delete h;
}

void TouchDispatcher::removeAllDelegates() {
    for (Handler* h : handlers_) delete h;
    handlers_.clear();
}

void TouchDispatcher::dispatch(Phase phase, const TouchSet& touchesIn) {
    if (!enabled_ || touchesIn.empty()) return;
    TouchSet touches = touchesIn;
    std::sort(touches.begin(), touches.end(), [](const Touch* a, const Touch* b) { return a->getID() < b->getID(); });

    // Snapshot of delegates (not records: a record may be deleted mid-dispatch).
    struct Entry {
        TouchDelegate* d;
        bool targeted;
        bool swallows;
    };
    std::vector<Entry> snapshot;
    snapshot.reserve(handlers_.size());
    for (Handler* h : handlers_) snapshot.push_back({h->delegate, h->targeted, h->swallows});
    std::vector<Ref*> kept;
    // Callbacks may release delegates or touches, so both are retained until the dispatch ends.
    // delegateRef must not return null here.
    for (const Entry& e : snapshot) {
        Ref* r = e.d->delegateRef();
        r->retain();
        kept.push_back(r);
    }
    for (Touch* t : touches) t->retain();

    TouchSet remaining = touches;
    for (const Entry& e : snapshot) {
        if (!e.targeted) continue;
        for (size_t i = 0; i < remaining.size();) {
            // Looked up for each touch, because the previous callback may have removed this
            // handler and deleted its record.
            Handler* h = handlerFor(e.d);
            if (!h) break;
            Touch* t = remaining[i];
            bool claimedNow = false;
            auto claim = std::find(h->claimed.begin(), h->claimed.end(), t);
            if (phase == Phase::Began) {
                if (e.d->touchBegan(t)) {
                    // touchBegan may have removed the handler, so the claim is stored only if a
                    // record still exists. The touch counts as claimed either way.
                    if ((h = handlerFor(e.d))) h->claimed.push_back(t);
                    claimedNow = true;
                }
            } else if (claim != h->claimed.end()) {
                // Erased before the callback, which could delete the record and leave the iterator
                // dangling.
                if (phase == Phase::Ended || phase == Phase::Cancelled) h->claimed.erase(claim);
                if (phase == Phase::Moved) e.d->touchMoved(t);
                else if (phase == Phase::Ended) e.d->touchEnded(t);
                else e.d->touchCancelled(t);
                claimedNow = true;
            }
            // Erasing shifts the next touch into slot i, so i advances only when the touch stays:
            // with touches 1 and 2, swallowing 1 leaves 2 at index 0.
            if (claimedNow && e.swallows) remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            else ++i;
        }
    }
    if (!remaining.empty()) {
        for (const Entry& e : snapshot) {
            if (e.targeted || !handlerFor(e.d)) continue;
            switch (phase) {
            case Phase::Began: e.d->touchesBegan(remaining); break;
            case Phase::Moved: e.d->touchesMoved(remaining); break;
            case Phase::Ended: e.d->touchesEnded(remaining); break;
            case Phase::Cancelled: e.d->touchesCancelled(remaining); break;
            }
        }
    }
    for (Touch* t : touches) t->release();
    for (Ref* r : kept) r->release();
}

} // namespace eng
