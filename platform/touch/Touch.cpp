/*
 * Shifts a finger's view positions along with each report and has Director convert them to design
 * coordinates whenever one is asked for.
 */
#include "platform/touch/Touch.h"

#include "platform/director/Director.h"

namespace eng {

Touch* Touch::create(int id) { return createWith<Touch>(id); }

void Touch::setTouchInfo(Vec2 view, bool first) {
    if (first) {
        startView_ = view;
        prevView_ = view;
    } else {
        // Has to run before view_ is overwritten, or the previous position would equal the new
        // one.
        prevView_ = view_;
    }
    view_ = view;
}

Vec2 Touch::getLocation() const { return Director::instance().convertToGL(view_); }
Vec2 Touch::getPreviousLocation() const { return Director::instance().convertToGL(prevView_); }
Vec2 Touch::getStartLocation() const { return Director::instance().convertToGL(startView_); }

} // namespace eng
