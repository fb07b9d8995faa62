/*
 * Sets the opposite of the visibility the target has when executed, so the reverse is another
 * toggle: two in a row restore the first state.
 */
#include "platform/actions/ToggleVisibility.h"

#include "platform/scene/Node.h"

namespace eng {

ToggleVisibility* ToggleVisibility::create() { return createWith<ToggleVisibility>(); }

void ToggleVisibility::execute() { target_->setVisible(!target_->isVisible()); }

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

ActionInterval* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }

} // namespace eng
