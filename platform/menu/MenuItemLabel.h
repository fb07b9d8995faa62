#pragma once
// A menu item shown by a text node (usually a Label).
//
// The node becomes the item's child at its origin with anchor (0, 0); the
// item takes its content size. While the finger is on the item it is drawn
// 1.2 times larger around its centre. While disabled the text takes the
// disabled colour (grey by default) and gets its own colour back when enabled.
#include "platform/menu/MenuItem.h"

#include <string>

namespace eng {

class MenuItemLabel : public MenuItem {
public:
    static constexpr float kZoom = 1.2f;

    static MenuItemLabel* create(Node* label, MenuCallback callback = {});
    bool init(Node* label, MenuCallback callback);

    Node* getLabel() const { return label_; }
    // Replaces (and removes) the text node; null is logged and ignored.
    void setLabel(Node* label);
    // Changes the text when the node is a Label, and follows its new size.
    void setString(const std::string& text);

    void setDisabledColor(Color3B colour);
    Color3B getDisabledColor() const { return disabledColour_; }

    void setEnabled(bool on) override;
    void selected() override;
    void unselected() override;
    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B colour) override;

private:
    void applyColour();

    Node* label_ = nullptr;
    Color3B disabledColour_{126, 126, 126};
    float scaleX_ = 1, scaleY_ = 1; // the item's scale before the zoom
    bool zoomed_ = false;
};

} // namespace eng
