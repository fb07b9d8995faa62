/*
 * Applies a stored z order to the target once, at the moment the action starts; a clone carries
 * the same number for another run.
 */
#include "Classes/core/ZorderChange.h"

#include "platform/scene/Node.h"

ZorderChange* ZorderChange::create(unsigned int& z) { return eng::createWith<ZorderChange>(z); }

bool ZorderChange::init(unsigned int z) {
    zOrder = z;
    return true;
}

void ZorderChange::startWithTarget(eng::Node* target) {
    ActionInstant::startWithTarget(target);
    if (target) target->setZOrder(static_cast<int>(zOrder));
}

eng::Action* ZorderChange::clone() const {
    unsigned int z = zOrder;
    return create(z);
}
