/*
 * Walks a node tree depth first and builds one nested JSON object per node; the ordered JSON type
 * keeps the fields in the order they are assigned here.
 */
#include "tools/runner/SceneDump.h"

#include "platform/scene/Node.h"

#include <cmath>

namespace runner {

// For example 0.1f widens to about 0.1000000015; times 1e4 it rounds to 1000, and dividing gives
// the double that prints as 0.1.
double SceneDump::rounded(float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4; }

nlohmann::ordered_json SceneDump::of(const eng::Node& node) {
    nlohmann::ordered_json j;
    j["type"] = node.typeName();
    j["tag"] = node.getTag();
    j["position"] = {rounded(node.getPositionX()), rounded(node.getPositionY())};
    j["scale"] = {rounded(node.getScaleX()), rounded(node.getScaleY())};
    j["rotation"] = rounded(node.getRotation());
    j["visible"] = node.isVisible();
    j["opacity"] = node.getOpacity();
    j["z"] = node.getZOrder();
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const eng::Node* child : node.sortedChildren())
        if (child) children.push_back(of(*child));
    j["children"] = std::move(children);
    return j;
}

} // namespace runner
