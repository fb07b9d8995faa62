/*
 * Makes a sprite whose close button is its own child, so the button moves, scales and turns with
 * it. The button's visibility doubles as the state that the hit test reads, and init has to come
 * first because the button methods rely on the child it creates.
 */
#include "Classes/invitations/CardSticker.h"

#include "Classes/core/WindowFactors.h"
#include "platform/render/TextureCache.h"

#include <cstdio>

CardSticker* CardSticker::create(int text, int language) { return eng::createWith<CardSticker>(text, language); }

bool CardSticker::init(int textNumber, int language) {
    char file[48];
    std::snprintf(file, sizeof file, "P1_V2_Text_%d_%d.png", textNumber, language);
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(file);
    if (!Sprite::init(texture, eng::Rect(eng::Vec2(), texture->contentSize()))) return false;
    text = textNumber;

    const WindowFactors f = WindowFactors::current();
    setScale(f.X, f.Y);

    close = eng::Sprite::create("close_bag.png");
    const eng::Size size = getContentSize();
    close->setPosition(size.width, size.height);
    close->setVisible(false);
    addChild(close, 100, kCloseButtonTag);
    return true;
}

void CardSticker::setCloseButtonShown(bool shown) { close->setVisible(shown); }

bool CardSticker::isCloseButtonShown() const { return close->isVisible(); }

bool CardSticker::isCloseButtonHit(eng::Vec2 parentPoint) const {
    if (!close->isVisible()) return false;
    // The node-space conversion goes through the world; the card maker's layer
    // sits at the window's origin, so its space is the world's.
    const eng::Vec2 world = getParent() ? getParent()->convertToWorldSpace(parentPoint) : parentPoint;
    // The button's box is in the sticker's own space, so the point goes from the world into that
    // space, which undoes the sticker's scale and rotation.
    return close->boundingBox().containsPoint(convertToNodeSpace(world));
}

// isParked compares x with this constant for exact equality, so a parked sticker must not be moved
// afterwards.
void CardSticker::park() { setPosition(kParkedX, kParkedY); }
