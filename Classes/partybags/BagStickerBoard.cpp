/*
 * Keeps the stickers in the order they were added and applies finger gestures to the selected one.
 * The selection is a tag, not a pointer, and is looked up again on each use, so a removed sticker
 * simply is not found. A gesture runs from select() through twoFingers() or oneFinger() to
 * endGesture(), which also forgets the angle so that the next pair of fingers starts fresh.
 */
#include "Classes/partybags/BagStickerBoard.h"

#include "Classes/partybags/BagSticker.h"
#include "platform/base/Log.h"

#include <cmath>
#include <iterator>

BagSticker* BagStickerBoard::add(eng::Node* layer, int picture) {
    BagSticker* s = BagSticker::create(picture);
    if (!s) return nullptr;
    s->setScale(1);
    s->setPosition(512, 384);
    layer->addChild(s, kStickerZ, nextStickerTag);
    stickers.emplace_back(s);
    ++nextStickerTag;
    ++stickersAdded;
    return s;
}

BagSticker* BagStickerBoard::newestAt(eng::Vec2 point) const {
    for (auto it = stickers.rbegin(); it != stickers.rend(); ++it)
        if ((*it)->boundingBox().containsPoint(point)) return it->get();
    return nullptr;
}

bool BagStickerBoard::removeAt(eng::Vec2 point) {
    for (auto it = stickers.rbegin(); it != stickers.rend(); ++it) {
        BagSticker* s = it->get();
        if (!s->isCloseButtonHit(point)) continue;
        // Clears the selection along with its sticker, so selectedTag() does not go on naming a
        // removed one.
        if (selectedSticker == s->getTag()) selectedSticker = 0;
        s->removeFromParent();
        // A reverse iterator's base() is one element further on, so next(it).base() is the element
        // it points at. The list's reference keeps the sticker alive through removeFromParent()
        // above, and the loop must end here because erasing invalidates the iterator.
        stickers.erase(std::next(it).base());
        ++stickersDeleted;
        eng::log("count_emojies==%d", stickersAdded);
        eng::log("count_emojies_main==%d", stickersDeleted);
        return true;
    }
    return false;
}

void BagStickerBoard::setCloseButtonsShown(bool shown) {
    for (const auto& s : stickers) s->setCloseButtonShown(shown);
}

void BagStickerBoard::select(BagSticker* s) { selectedSticker = s ? s->getTag() : 0; }

BagSticker* BagStickerBoard::selected() const { return selectedSticker != 0 ? sticker(selectedSticker) : nullptr; }

void BagStickerBoard::endGesture() {
    selectedSticker = 0;
    angleKnown = false;
}

BagSticker* BagStickerBoard::sticker(int tag) const {
    for (const auto& s : stickers)
        if (s->getTag() == tag) return s.get();
    return nullptr;
}

float BagStickerBoard::fingerAngle(eng::Vec2 c0, eng::Vec2 c1) {
    // With x before y, the angle starts at the vertical and grows clockwise: c0 straight above c1
    // gives 0, c0 straight to the right gives 90.
    return std::atan2(c0.x - c1.x, c0.y - c1.y) * kDegreesPerRadian;
}

void BagStickerBoard::twoFingers(eng::Vec2 c0, eng::Vec2 c1, eng::Vec2 p0, eng::Vec2 p1) {
    BagSticker* s = selected();
    if (!s) return;

    const float angle = fingerAngle(c0, c1);
    currentAngle = angle;
    // A jump across the half turn does no harm: from 179 to -179 adds -358 degrees, which looks
    // the same as adding 2.
    if (angleKnown) s->setRotation(s->getRotation() + (angle - previousAngle));
    previousAngle = angle;
    angleKnown = true;

    // Fingers that were at one point give an infinite or undefined ratio,
    // which the strict limits refuse like any other scale out of range.
    const float before = s->getScale();
    const float scale = before * c0.distance(c1) / p0.distance(p1);
    if (minScale < scale && scale < maxScale) {
        eng::Sprite* close = s->closeButton();
        // At scale 1, fingers going from 100 to 120 apart give 1.2, so a button at 1 shrinks to
        // 0.8.
        close->setScale(close->getScale() - (scale - before));
        s->setScale(scale);
    }

    const eng::Vec2 mid = (c0 + c1) * 0.5f;
    const eng::Vec2 midBefore = (p0 + p1) * 0.5f;
    if (!(mid == midBefore)) s->setPosition(s->getPosition() + (mid - midBefore));
}

void BagStickerBoard::oneFinger(eng::Vec2 c0, eng::Vec2 p0) {
    BagSticker* s = selected();
    if (!s) return;
    // Only the drawing order changes; the list keeps its order, so lookups still go by age.
    if (eng::Node* layer = s->getParent()) layer->reorderChild(s, kStickerZ);
    s->setPosition(s->getPosition() + (c0 - p0));
}
