#include "tools/runner/EditBoxInput.h"

#if __has_include("platform/ui/TextInputFocus.h")
#include "platform/ui/TextInputFocus.h"
#define RUNNER_HAS_TEXT_INPUT 1
#endif

namespace runner {

#ifdef RUNNER_HAS_TEXT_INPUT

bool EditBoxInput::type(const std::string& text) {
    eng::TextInputTarget* target = eng::focusedTextInput();
    if (!target) return false;
    target->insertText(text);
    return true;
}

bool EditBoxInput::done() {
    eng::TextInputTarget* target = eng::focusedTextInput();
    if (!target) return false;
    target->finishEditing();
    return true;
}

#else

bool EditBoxInput::type(const std::string&) { return false; }
bool EditBoxInput::done() { return false; }

#endif

} // namespace runner
