/*
 * Passes typed text and the done key to the focused edit box, looked up afresh on each call,
 * returning false without one.
 */
#include "tools/runner/EditBoxInput.h"

#include "platform/ui/EditBox.h"

namespace runner {

bool EditBoxInput::type(const std::string& text) {
    eng::EditBox* box = eng::EditBox::focused();
    if (!box) return false;
    box->insertText(text);
    return true;
}

bool EditBoxInput::done() {
    eng::EditBox* box = eng::EditBox::focused();
    if (!box) return false;
    box->closeKeyboard();
    return true;
}

} // namespace runner
