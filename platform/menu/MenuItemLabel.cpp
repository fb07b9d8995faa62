/*
 * Shows a text node as a menu item and keeps the item's size, colour and opacity in step with it.
 * setLabel swaps the node, and applyColour is the one place that chooses between the item's own
 * colour and the disabled one. selected() saves the scale before enlarging the item, and
 * unselected() puts it back.
 */
#include "platform/menu/MenuItemLabel.h"

#include "platform/base/Log.h"
#include "platform/scene/Label.h"

namespace eng {

MenuItemLabel* MenuItemLabel::create(Node* label, MenuCallback callback) {
    return createWith<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, MenuCallback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    if (!label) {
        logError("MenuItemLabel: no label given");
        return false;
    }
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (!label) {
        logError("MenuItemLabel::setLabel: null label ignored");
        return;
    }
    if (label == label_) return;
    if (label_) removeChild(label_, true);
    if (label->getParent()) label->removeFromParentAndCleanup(false);
    label_ = label;
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    applyColour();
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(label_)) {
        l->setString(text);
        // rect() is built from the content size, so without this the touchable area would still
        // fit the old text.
        setContentSize(l->getContentSize());
    }
}

void MenuItemLabel::setDisabledColor(Color3B colour) {
    disabledColour_ = colour;
    applyColour();
}

void MenuItemLabel::applyColour() {
    // getColor() is the item's own colour, which setColor stores even while the item is disabled,
    // so enabling brings back the latest one.
    if (label_) label_->setColor(isEnabled() ? getColor() : disabledColour_);
}

void MenuItemLabel::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    applyColour();
}

void MenuItemLabel::setColor(Color3B colour) {
    MenuItem::setColor(colour);
    applyColour();
}

void MenuItemLabel::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    if (label_) label_->setOpacity(opacity);
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A second call would save the enlarged scale: from 1 the item would grow to 1.44 and later
    // return to 1.2 instead of 1.
    if (zoomed_) return;
    zoomed_ = true;
    scaleX_ = getScaleX();
    scaleY_ = getScaleY();
    setScale(scaleX_ * kZoom, scaleY_ * kZoom);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    // Being disabled is not checked here, so an item disabled while zoomed still shrinks back.
    if (!zoomed_) return;
    zoomed_ = false;
    setScale(scaleX_, scaleY_);
}

} // namespace eng
