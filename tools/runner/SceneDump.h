#pragma once
// The scene graph as JSON for the trace's "dump" event: for each node its
// type name, tag, position, scale, rotation, visibility, opacity, z order and
// children (in drawing order), and what it shows: a sprite's picture file or
// capture key ("picture"), a label's "text", "font" and "font_size", a menu
// item's "enabled" state (a toggle's "selected_index" too), a particle
// system's "file" and "active", a skeleton's file ("skeleton") and the
// animation current on each track ("tracks": track, animation, loop), an
// edit box's "text". Numbers are rounded to 1e-4 so a dump reads as
// the game wrote its values (0.85, not 0.85000002384185791).
#include <nlohmann/json.hpp>

namespace eng {
class Node;
}

namespace runner {

class SceneDump {
public:
    SceneDump() = delete;
    static nlohmann::ordered_json of(const eng::Node& node);
    // A float as the trace shows it.
    static double rounded(float value);
};

} // namespace runner
