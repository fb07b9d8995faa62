#pragma once
// Typing into the game: the runner's `type` and `done` go to the edit box
// whose keyboard is open (eng::EditBox::focused()), as the host's keyboard
// would deliver them.
#include <string>

namespace runner {

class EditBoxInput {
public:
    EditBoxInput() = delete;

    // The text typed into the open edit box; false when none is open.
    static bool type(const std::string& text);
    // The keyboard's done key; false when no edit box is open.
    static bool done();
};

} // namespace runner
