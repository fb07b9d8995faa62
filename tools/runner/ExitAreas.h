#pragma once
// Where on the screen a touch would take the game out of the running scene:
// each scene's completion button (a node tagged 5556, or the items of a menu
// so tagged, or a node showing one of the completion pictures) and the
// setting panel's home button. The stay monkey keeps its touches out of them.
#include "platform/base/Geometry.h"

#include <vector>

namespace eng {
class Node;
}

namespace runner {

class ExitAreas {
public:
    ExitAreas() = delete;

    // The areas under `scene`, in world (design) units, each grown by a
    // margin: scenes hit-test with a little slack around their buttons.
    // Hidden buttons count too: some scenes test a button's box whether or
    // not it shows.
    static std::vector<eng::Rect> of(const eng::Node& scene);
};

} // namespace runner
