/*
 * Builds a sticker sprite from its picture number and gives it a hidden close button as a child,
 * which therefore moves, turns and scales with the sticker.
 */
#include "Classes/partybags/BagSticker.h"

#include "platform/render/TextureCache.h"

#include <cstdio>

BagSticker* BagSticker::create(int picture) { return eng::createWith<BagSticker>(picture); }

bool BagSticker::init(int number) {
    char file[48];
    std::snprintf(file, sizeof file, "P2_V6_images_emojis%d.png", number);
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(file);
    if (!Sprite::init(texture, eng::Rect(eng::Vec2(), texture->contentSize()))) return false;
    picture = number;

    close = eng::Sprite::create("close_bag.png");
    const eng::Size size = getContentSize();
    close->setPosition(size.width, size.height);
    close->setVisible(false);
    addChild(close, 100, kCloseButtonTag);
    return true;
}

void BagSticker::setCloseButtonShown(bool shown) { close->setVisible(shown); }

bool BagSticker::isCloseButtonShown() const { return close->isVisible(); }

bool BagSticker::isCloseButtonHit(eng::Vec2 parentPoint) const {
    if (!close->isVisible()) return false;
    // The button's box is in the sticker's own space, so the point goes through world space into
    // it. This undoes the sticker's turn and scale, and the test stays right after any gesture.
    const eng::Vec2 world = getParent() ? getParent()->convertToWorldSpace(parentPoint) : parentPoint;
    return close->boundingBox().containsPoint(convertToNodeSpace(world));
}
