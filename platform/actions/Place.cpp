/*
 * Writes a stored position to the target when executed; init() needs no target, so one can be
 * built beforehand.
 */
#include "platform/actions/Place.h"

#include "platform/scene/Node.h"

namespace eng {

Place* Place::create(Vec2 position) { return createWith<Place>(position); }

bool Place::init(Vec2 position) {
    position_ = position;
    return true;
}

void Place::execute() { target_->setPosition(position_); }

Place* Place::clone() const { return create(position_); }

} // namespace eng
