/*
 * Makes the target visible when executed, and gives a Hide, not another Show, as its reverse.
 */
#include "platform/actions/Show.h"

#include "platform/actions/Hide.h"
#include "platform/scene/Node.h"

namespace eng {

Show* Show::create() { return createWith<Show>(); }

void Show::execute() { target_->setVisible(true); }

Show* Show::clone() const { return create(); }

ActionInterval* Show::reverse() const { return Hide::create(); }

} // namespace eng
