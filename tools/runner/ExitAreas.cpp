#include "tools/runner/ExitAreas.h"

#include "platform/menu/Menu.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

#include <algorithm>
#include <limits>
#include <string>

namespace runner {

namespace {

// The game's own markers: the tag scenes give their completion button (or
// its menu), and for the rest the layer a way out sits in with the tags of
// its menu items or the picture it shows.
constexpr int kCompletionTag = 5556;
constexpr float kMargin = 16;

// Menu items anywhere inside a layer that leave the screen, by tag.
struct ItemExit {
    const char* layer;
    int firstTag;
    int lastTag;
};
constexpr int kLowestTag = std::numeric_limits<int>::min();
constexpr int kHighestTag = std::numeric_limits<int>::max();
constexpr ItemExit kItemExits[] = {
    {"SettingPanel", 1001, 1001},              // the home item
    {"LanguageSelection", 0, 10},              // the languages: each opens a fresh main menu
    {"ScrollLayer", kLowestTag, kHighestTag},  // the level cards, whatever their tags
};

// Sprites that are (or show) a way out, by picture; no layer: in any scene.
struct PictureExit {
    const char* layer;
    const char* picture;
};
constexpr PictureExit kPictureExits[] = {
    {nullptr, "Common_complete.png"},          // completion buttons some scenes leave untagged
    {nullptr, "Playarea_Complete_Button.png"},
    {"QuintalooLevel", "backParty.png"},       // the level map's back button (a menu item's picture)
    {"QuintalooMain", "playParty.png"},        // the main menu's play button
};

using Enclosing = std::vector<std::string>;

bool within(const Enclosing& enclosing, const char* layer) {
    return !layer || std::find(enclosing.begin(), enclosing.end(), layer) != enclosing.end();
}

bool isItemExit(const eng::Node& node, const Enclosing& enclosing) {
    if (!dynamic_cast<const eng::MenuItem*>(&node)) return false;
    const int tag = node.getTag();
    for (const ItemExit& exit : kItemExits)
        if (tag >= exit.firstTag && tag <= exit.lastTag && within(enclosing, exit.layer)) return true;
    return false;
}

bool isPictureExit(const eng::Node& node, const Enclosing& enclosing) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
    if (!sprite || !sprite->getTexture()) return false;
    for (const PictureExit& exit : kPictureExits)
        if (sprite->getTexture()->name() == exit.picture && within(enclosing, exit.layer)) return true;
    return false;
}

void addBox(const eng::Node& node, std::vector<eng::Rect>& out) {
    const eng::Size size = node.getContentSize();
    eng::Rect box = node.nodeToWorldTransform().apply(eng::Rect(0, 0, size.width, size.height));
    box.origin.x -= kMargin;
    box.origin.y -= kMargin;
    box.size.width += 2 * kMargin;
    box.size.height += 2 * kMargin;
    out.push_back(box);
}

// `enclosing` holds the type names of the node's ancestors.
void collect(const eng::Node& node, Enclosing& enclosing, std::vector<eng::Rect>& out) {
    if (node.getTag() == kCompletionTag) {
        // A menu spans the screen: its items are the buttons.
        if (dynamic_cast<const eng::Menu*>(&node)) {
            for (const eng::Node* child : node.getChildren())
                if (child) addBox(*child, out);
        } else {
            addBox(node, out);
        }
    } else if (isItemExit(node, enclosing) || isPictureExit(node, enclosing)) {
        addBox(node, out);
    }
    enclosing.push_back(node.typeName());
    for (const eng::Node* child : node.getChildren())
        if (child) collect(*child, enclosing, out);
    enclosing.pop_back();
}

} // namespace

std::vector<eng::Rect> ExitAreas::of(const eng::Node& scene) {
    std::vector<eng::Rect> out;
    Enclosing enclosing;
    collect(scene, enclosing, out);
    return out;
}

} // namespace runner
