#pragma once
// A menu item shown by up to three nodes: normal, selected and disabled.
//
// The nodes become the item's children, placed at its origin with their own
// anchor at (0, 0), so each fills the item's content rectangle; the content
// size is that of the normal node. Exactly one of them is visible: the
// disabled node while the item is disabled (the normal one if there is none),
// else the selected node while the finger is on the item (the normal one if
// there is none), else the normal node.
//
// Opacity and colour set on the item pass on to all three nodes, so fading
// an item fades whichever picture shows.
#include "platform/menu/MenuItem.h"

namespace eng {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, MenuCallback callback = {});
    bool init(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

    // Each replaces (and removes) the node it had; null removes it.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void setEnabled(bool on) override;
    void selected() override;
    void unselected() override;

    void setOpacity(uint8_t opacity) override;
    void setColor(Color3B colour) override;

private:
    void replace(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace eng
