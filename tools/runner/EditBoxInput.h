#pragma once
// Typing into the game: the runner's `type` and `done` reach the edit box
// that has the keyboard through the UI service's focus hook
// (platform/ui/TextInputFocus.h):
//
//     namespace eng {
//     class TextInputTarget {
//     public:
//         virtual ~TextInputTarget() = default;
//         virtual void insertText(const std::string& utf8) = 0; // as typed on the keyboard
//         virtual void finishEditing() = 0;                     // the keyboard's done key
//     };
//     // The edit box that has the keyboard, or null when none is open.
//     TextInputTarget* focusedTextInput();
//     }
//
// A build whose UI service has no such hook yet has no edit box to type into.
#include <string>

namespace runner {

class EditBoxInput {
public:
    EditBoxInput() = delete;

    // False when no edit box is open (or the build has none).
    static bool type(const std::string& text);
    static bool done();
};

} // namespace runner
