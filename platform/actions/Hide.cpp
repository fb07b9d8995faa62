/*
 * Clears the target's visible flag when executed, and holds no settings, so copies and reverses
 * are plain new actions.
 */
#include "platform/actions/Hide.h"

#include "platform/actions/Show.h"
#include "platform/scene/Node.h"

namespace eng {

Hide* Hide::create() { return createWith<Hide>(); }

void Hide::execute() { target_->setVisible(false); }

Hide* Hide::clone() const { return create(); }

ActionInterval* Hide::reverse() const { return Show::create(); }

} // namespace eng
