/*
 * Shows one of up to three child nodes according to the item's enabled and selected flags. The
 * three image setters go through replace, which swaps the child and then calls
 * updateImagesVisibility; setEnabled, selected and unselected change a flag in MenuItem first and
 * then call it too. That order matters, because the choice is made from the flags alone.
 */
#include "platform/menu/MenuItemSprite.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    return createWith<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replace(Node*& slot, Node* image) {
    // Setting the same node again must stop here, or it would be removed with cleanup before being
    // added back.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image);
    }
    // This also runs for a null image, so the normal node takes over when the node on show is
    // removed.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(normal_, image);
    // The size is read even when the node is unchanged, so setting it again picks up a new size;
    // null leaves the old size in place.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replace(selected_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replace(disabled_, image); }

void MenuItemSprite::setEnabled(bool on) {
    // The selected flag is left alone, so an item disabled and enabled again under the finger
    // returns to its selected node.
    MenuItem::setEnabled(on);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected() && selected_) {
        shown = selected_;
    }
    for (Node* n : {normal_, selected_, disabled_})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* n : {normal_, selected_, disabled_})
        if (n) n->setOpacity(opacity);
}

void MenuItemSprite::setColor(Color3B colour) {
    MenuItem::setColor(colour);
    for (Node* n : {normal_, selected_, disabled_})
        if (n) n->setColor(colour);
}

} // namespace eng
