#pragma once
// Where on the screen a touch would take the game out of the running scene:
// each scene's completion button (a node tagged 5556, or the items of a menu
// so tagged, or a node showing one of the completion pictures), the setting
// panel's home button, the level map's cards and back button, the main
// menu's play button and a language pop-up's language items (each opens a
// fresh main menu). The stay monkey keeps its touches out of them.
//
// Each is found by the layer it sits in (its type name) and its tag or the
// picture it shows, never by a place on the screen: the cards slide as the
// strip pages, so the areas hold only for the moment they are read. The card
// menu fires only a card it caught at touch-down (the release then opens the
// card the finger last moved over), so a drag that starts clear of the cards
// opens none, wherever it ends.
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
