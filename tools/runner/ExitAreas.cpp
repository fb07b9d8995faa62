#include "tools/runner/ExitAreas.h"

#include "platform/menu/Menu.h"
#include "platform/menu/MenuItem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

#include <string>

namespace runner {

namespace {

// The game's own markers: the tag scenes give their completion button (or
// its menu), the setting panel's home item, and the pictures of the
// completion buttons that some scenes add untagged.
constexpr int kCompletionTag = 5556;
constexpr int kHomeItemTag = 1001;
constexpr const char* kSettingPanelType = "SettingPanel";
constexpr const char* kCompletionPictures[] = {"Common_complete.png", "Playarea_Complete_Button.png"};
constexpr float kMargin = 16;

bool showsCompletionPicture(const eng::Node& node) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
    if (!sprite || !sprite->getTexture()) return false;
    for (const char* picture : kCompletionPictures)
        if (sprite->getTexture()->name() == picture) return true;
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

void collect(const eng::Node& node, bool inSettingPanel, std::vector<eng::Rect>& out) {
    inSettingPanel = inSettingPanel || node.typeName() == kSettingPanelType;
    const bool isMenu = dynamic_cast<const eng::Menu*>(&node) != nullptr;
    if (node.getTag() == kCompletionTag) {
        // A menu spans the screen: its items are the buttons.
        if (isMenu) {
            for (const eng::Node* child : node.getChildren())
                if (child) addBox(*child, out);
        } else {
            addBox(node, out);
        }
    } else if (showsCompletionPicture(node)) {
        addBox(node, out);
    } else if (inSettingPanel && node.getTag() == kHomeItemTag && dynamic_cast<const eng::MenuItem*>(&node)) {
        addBox(node, out);
    }
    for (const eng::Node* child : node.getChildren())
        if (child) collect(*child, inSettingPanel, out);
}

} // namespace

std::vector<eng::Rect> ExitAreas::of(const eng::Node& scene) {
    std::vector<eng::Rect> out;
    collect(scene, false, out);
    return out;
}

} // namespace runner
