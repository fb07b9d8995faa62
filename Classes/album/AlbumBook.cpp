/*
 * Draws the album as flat page sprites hinged at the spine, and turns a page by running its x
 * scale from X to -X or back. A turn moves two pages together, the one on view and the one beneath
 * it, and they swap order halfway. The scene calls build first, then reveal when the album opens,
 * and closeSpread before each turn, because a turn marks its new pages active without clearing the
 * old ones. freeSlotMeeting finds the slot that paste fills, and tapRow can empty it again.
 */
#include "Classes/album/AlbumBook.h"

#include "Classes/core/ZorderChange.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Show.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kPagePicture = "v18_single_page..png";
constexpr const char* kFramePicture = "V18_book-frame-bg-down.png";
constexpr const char* kOverlayPicture = "V18_book-frame-bg-up.png";
constexpr const char* kCrossPicture = "v18_close.png";
// Until a photo is pasted the slot shows nothing; its picture is replaced then.
constexpr const char* kBlankPhoto = "V18_scrollphoto_1.png";

// The x scale runs evenly from X to -X, so it passes 0 at half the time: 0.5 s of 1 s. Change both
// values together, or the pages swap while they can be seen.
constexpr float kTurnSeconds = 1.0f;
constexpr float kHalfTurnSeconds = 0.5f;

eng::Rect centredOn(eng::Vec2 p, eng::Size s) { return {p.x - s.width / 2, p.y - s.height / 2, s.width, s.height}; }

// Brings the turning page on top of the other at the moment both lie edge-on
// at the spine, so the swap never shows.
eng::Action* raisedHalfway() {
    unsigned int z = AlbumBook::kRightPageZ;
    return eng::Sequence::create({eng::DelayTime::create(kHalfTurnSeconds), ZorderChange::create(z)});
}

} // namespace

void AlbumBook::build(eng::Node* parent, float X, float Y) {
    X_ = X;
    Y_ = Y;
    for (int i = 0; i < kPageCount; ++i) {
        eng::Sprite* page = eng::Sprite::create(kPagePicture);
        page->setScale(X, Y);
        // The anchor is the page's inner edge, so a negative x scale mirrors the page across the
        // spine instead of flipping it in place.
        page->setAnchorPoint(eng::Vec2(0, 0.5f));
        parent->addChild(page, kLeftPageZ);
        page->setVisible(false);
        pages_[i] = page;

        // A larger divisor puts the slot lower: height / 1.36 is about 0.74 of the page's height,
        // height / 3.6 about 0.28.
        buildSlot(page, top_[i], 1.36f);
        buildSlot(page, bottom_[i], 3.6f);

        if (i == 0) {
            page->setZOrder(kLeftPageZ);
            page->setScale(-X, Y);
        } else {
            page->setZOrder(kRightPageZ);
            page->setScale(X, Y);
        }
        page->setPosition(kSpineX * X, kSpineY * Y);
        pageActive_[i] = 0;
        top_[i].filled = 0;
        bottom_[i].filled = 0;
    }
    setPhotosFlipped(0, true);
    spread_ = 0;
    setActive(0, 1);
}

void AlbumBook::buildSlot(eng::Sprite* page, Slot& slot, float heightDivisor) {
    const eng::Size pageSize = page->getContentSize();
    slot.frame = eng::Sprite::create(kFramePicture);
    slot.frame->setPosition(pageSize.width / 2, pageSize.height / heightDivisor);
    page->addChild(slot.frame);

    const eng::Size frameSize = slot.frame->getContentSize();
    slot.photo = eng::Sprite::create(kBlankPhoto);
    slot.photo->setPosition(frameSize.width / 1.95f, frameSize.height / 2.05f);
    slot.photo->setVisible(false);
    slot.frame->addChild(slot.photo);

    slot.overlay = eng::Sprite::create(kOverlayPicture);
    slot.overlay->setPosition(frameSize.width / 2, frameSize.height / 2);
    slot.frame->addChild(slot.overlay);

    const eng::Size overlaySize = slot.overlay->getContentSize();
    slot.cross = eng::Sprite::create(kCrossPicture);
    // The scale doubles as the cross's state: tapRow reads it to tell a shown cross from a hidden
    // one.
    slot.cross->setScale(0);
    slot.cross->setPosition(overlaySize.width / 1.1f, overlaySize.height / 1.1f);
    slot.overlay->addChild(slot.cross);
}

// Stopping the actions would also freeze a page in mid-turn at whatever scale it had reached, so
// this belongs before the first turn.
void AlbumBook::reveal(float delay) {
    for (eng::Sprite* page : pages_) {
        page->stopAllActions();
        page->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::Show::create()}));
    }
}

eng::Vec2 AlbumBook::photoWorldPosition(AlbumSlot s) const {
    const Slot& slot = slotRef(s);
    return slot.overlay->convertToWorldSpace(slot.photo->getPosition());
}

eng::Rect AlbumBook::photoRect(AlbumSlot s) const {
    return centredOn(photoWorldPosition(s), slotRef(s).photo->getContentSize());
}

eng::Rect AlbumBook::frameRect(AlbumSlot s) const {
    return centredOn(photoWorldPosition(s), slotRef(s).frame->getContentSize());
}

eng::Rect AlbumBook::crossRect(AlbumSlot s) const {
    const Slot& slot = slotRef(s);
    return centredOn(slot.overlay->convertToWorldSpace(slot.cross->getPosition()), slot.cross->getContentSize());
}

// With spread 0 open the order is page 0 top, page 1 top, page 0 bottom, page 1 bottom. A picture
// that meets two free frames at once goes to the earlier one.
std::optional<AlbumSlot> AlbumBook::freeSlotMeeting(const eng::Rect& box) const {
    for (bool bottom : {false, true}) {
        for (int i = 0; i < kPageCount; ++i) {
            const AlbumSlot s{i, bottom};
            if (slotRef(s).filled == 0 && pageActive_[i] == 1 && frameRect(s).intersectsRect(box)) return s;
        }
    }
    return std::nullopt;
}

// Neither the page index nor the filled flag is checked here, so pass a slot that freeSlotMeeting
// has just returned.
eng::Vec2 AlbumBook::paste(AlbumSlot s, const std::string& picture) {
    Slot& slot = slotRef(s);
    slot.filled = 1;
    pages_[s.page]->setZOrder(kRightPageZ);
    slot.photo->setVisible(true);
    slot.photo->setTexture(eng::TextureCache::instance().addImage(picture));
    return photoWorldPosition(s);
}

AlbumBook::Tap AlbumBook::tapRow(bool bottom, eng::Vec2 point) {
    for (int i = 0; i < kPageCount; ++i) {
        if (pageActive_[i] != 1) continue;
        const AlbumSlot s{i, bottom};
        Slot& slot = slotRef(s);
        const float crossScale = slot.cross->getScaleX();
        // The cross is tested before the photo, so a tap where both rectangles overlap removes the
        // photo. The scale test is needed because the rectangle keeps its full size while the
        // cross is hidden.
        if (crossRect(s).containsPoint(point) && crossScale > 0) {
            slot.filled = 0;
            slot.photo->setVisible(false);
            slot.cross->setScale(0);
            return {TapResult::PhotoRemoved, i};
        }
        const bool onPhoto = slot.photo->isVisible() && photoRect(s).containsPoint(point);
        // The cross's scale is set to 0 or 1 and nothing between, so below 1 means hidden and
        // above 0 means shown.
        if (onPhoto && crossScale < 1) {
            slot.cross->setScale(1);
            return {TapResult::CrossShown, i};
        }
        if (onPhoto && crossScale > 0) {
            slot.cross->setScale(0);
            return {TapResult::CrossHidden, i};
        }
    }
    return {};
}

void AlbumBook::closeSpread() {
    for (int i = 0; i < kPageCount; ++i) {
        pageActive_[i] = 0;
        top_[i].cross->setScale(0);
        bottom_[i].cross->setScale(0);
    }
}

void AlbumBook::setPhotosFlipped(int page, bool flipped) {
    top_[page].photo->setFlipX(flipped);
    bottom_[page].photo->setFlipX(flipped);
}

// Adds to the active pages and clears none; closeSpread does the clearing.
void AlbumBook::setActive(int first, int second) {
    pageActive_[first] = 1;
    pageActive_[second] = 1;
}

void AlbumBook::turnForward() {
    if (!canTurnForward()) return;
    const int s = spread_;
    // From spread 0, page 1 is the front and page 2 its back, and pages 2 and 3 open. The last
    // turn allowed, from spread 4, moves pages 9 and 10 and opens 10 and 11.
    const int front = 2 * s + 1, back = 2 * s + 2;
    spread_ = s + 1;

    eng::Sprite* f = pages_[front];
    f->stopAllActions();
    // The front covers its back for the first half of the turn; raisedHalfway then lifts the back
    // over it.
    f->setZOrder(kRightPageZ);
    f->runAction(eng::ScaleTo::create(kTurnSeconds, -X_, Y_));
    setPhotosFlipped(front, true);

    eng::Sprite* b = pages_[back];
    b->stopAllActions();
    b->runAction(eng::ScaleTo::create(kTurnSeconds, -X_, Y_));
    b->runAction(raisedHalfway());
    setPhotosFlipped(back, true);

    // The new spread counts as open while its pages are still moving, so the caller has to hold
    // touches back until they land.
    setActive(2 * s + 2, 2 * s + 3);
}

void AlbumBook::turnBack() {
    if (!canTurnBack()) return;
    const int s = spread_;
    // From spread 1, page 2 is on view at the left with page 1 beneath it. Both swing right, and
    // pages 0 and 1 open.
    const int back = 2 * s, front = 2 * s - 1;
    spread_ = s - 1;

    eng::Sprite* f = pages_[front];
    f->stopAllActions();
    f->runAction(raisedHalfway());
    f->runAction(eng::ScaleTo::create(kTurnSeconds, X_, Y_));
    setPhotosFlipped(front, false);

    eng::Sprite* b = pages_[back];
    b->stopAllActions();
    b->runAction(eng::ScaleTo::create(kTurnSeconds, X_, Y_));
    b->setZOrder(kRightPageZ);
    setPhotosFlipped(back, false);

    setActive(2 * s - 2, 2 * s - 1);
}
