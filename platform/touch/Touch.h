#pragma once
// One finger on the screen. The object keeps its identity from touch-down to
// lift, so handlers may compare pointers. Locations in view coordinates are
// frame pixels with the origin at the top left; `getLocation()` gives design
// (world) coordinates with the origin at the bottom left.
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

#include <vector>

namespace eng {

class Touch : public Ref {
public:
    static Touch* create(int id);
    bool init(int id) {
        id_ = id;
        return true;
    }

    int getID() const { return id_; }
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return prevView_; }
    Vec2 getStartLocationInView() const { return startView_; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;

    // The view reports a new position (the first one also sets the start).
    void setTouchInfo(Vec2 view, bool first);

private:
    int id_ = 0;
    Vec2 view_, prevView_, startView_;
};

// Touches of one event, ordered by touch id.
using TouchSet = std::vector<Touch*>;

} // namespace eng
