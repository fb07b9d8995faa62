/*
 * Builds ordered JSON for a node and everything below it. SceneDump::of writes the fields common
 * to all nodes, lets addContent add those that depend on the node's class, then calls itself for
 * the children. Keys appear in the order they are assigned here, because the JSON type keeps
 * insertion order. No state is kept between calls.
 */
#include "tools/runner/SceneDump.h"

#include "platform/menu/MenuItem.h"
#include "platform/menu/MenuItemToggle.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Label.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/EditBox.h"

#include <cmath>

namespace runner {

namespace {

using Json = nlohmann::ordered_json;

// The picture file (or a capture's key) a texture was made from.
Json pictureOf(const eng::Texture2D* texture) { return texture ? Json(texture->name()) : Json(nullptr); }

// What a reviewer checks a node against beyond its geometry: which picture,
// text, skeleton animation or particle file it shows, and whether a menu
// item can be pressed.
void addContent(const eng::Node& node, Json& j) {
    // The first cast that succeeds wins, so a class derived from another one in this chain has to
    // be tested before its base. A node that matches no branch gets no extra keys.
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
        j["picture"] = pictureOf(sprite->getTexture());
    } else if (const auto* nine = dynamic_cast<const eng::Scale9Sprite*>(&node)) {
        j["picture"] = pictureOf(nine->getTexture());
    } else if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
        j["text"] = label->getString();
        j["font"] = label->getFontName();
        j["font_size"] = SceneDump::rounded(label->getFontSize());
    } else if (const auto* item = dynamic_cast<const eng::MenuItem*>(&node)) {
        j["enabled"] = item->isEnabled();
        // Nested because a toggle is itself a MenuItem: it gets "enabled" as well as its index.
        if (const auto* toggle = dynamic_cast<const eng::MenuItemToggle*>(item))
            j["selected_index"] = toggle->getSelectedIndex();
    } else if (const auto* particles = dynamic_cast<const eng::ParticleSystem*>(&node)) {
        j["file"] = particles->sourceFile();
        j["active"] = particles->isActive();
    } else if (const auto* skeleton = dynamic_cast<const eng::SkeletonAnimation*>(&node)) {
        j["skeleton"] = skeleton->skeletonData().source();
        Json tracks = Json::array();
        for (int track : skeleton->animationState().currentTracks()) {
            const std::string name = skeleton->currentAnimationName(track);
            // Each inner pair starts with a string, so the library builds an object from the list.
            // An empty animation name is written as null.
            tracks.push_back({{"track", track},
                              {"animation", name.empty() ? Json(nullptr) : Json(name)},
                              {"loop", skeleton->isCurrentLooping(track)}});
        }
        j["tracks"] = std::move(tracks);
    } else if (const auto* box = dynamic_cast<const eng::EditBox*>(&node)) {
        j["text"] = box->getText();
    }
}

} // namespace

// The value is widened before scaling: 0.85f times 1e4 is about 8500.0002, which rounds to 8500
// and divides back to the double 0.85. In float the division would only give the old digits again.
double SceneDump::rounded(float value) { return std::round(static_cast<double>(value) * 1e4) / 1e4; }

nlohmann::ordered_json SceneDump::of(const eng::Node& node) {
    nlohmann::ordered_json j;
    j["type"] = node.typeName();
    j["tag"] = node.getTag();
    // A brace list of two numbers becomes a JSON array, here [x, y].
    j["position"] = {rounded(node.getPositionX()), rounded(node.getPositionY())};
    j["scale"] = {rounded(node.getScaleX()), rounded(node.getScaleY())};
    j["rotation"] = rounded(node.getRotation());
    j["visible"] = node.isVisible();
    j["opacity"] = node.getOpacity();
    j["z"] = node.getZOrder();
    addContent(node, j);
    // Created even for a leaf, so "children" is present as [] and not missing.
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const eng::Node* child : node.sortedChildren())
        if (child) children.push_back(of(*child));
    j["children"] = std::move(children);
    return j;
}

} // namespace runner
