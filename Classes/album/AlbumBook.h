#pragma once
// The photo album's fifteen pages, their photo slots and the spreads that the
// page turns move through.
//
// Geometry: every page hangs from the album's spine at (632, 423) with anchor
// (0, 0.5), so a page at x scale X lies on the right and one at -X on the
// left. Each page carries two slots, top and bottom; a slot is a frame with
// the photo inside it, a border over the photo and a delete cross in the
// border's corner. A page on the left shows its photos flipped horizontally
// so that they read the right way round.
//
// Spreads: spread s (0 to kLastSpread) shows page 2s on the left and 2s + 1
// on the right; only those two pages are active (take photos and taps).
// Pages 12 to 14 are never active: blank right pages under the stack. Right
// pages share one z order, so the one raised last is drawn on top; pasting a
// photo raises its page.
//
// Slot order: the top slots of pages 0 to 14, then the bottom slots of pages
// 0 to 14. Every search takes the first match in that order.
//
// Hit rectangles are unscaled content sizes centred on world points, the
// photo's point taken through the border (which shares the frame's size, so
// its space is the frame's).
//
// The book owns no node: the pages are children of the layer it was built
// on, which keeps them alive; the book must not outlive that layer.
#include "platform/base/Geometry.h"

#include <optional>
#include <string>

namespace eng {
class Node;
class Sprite;
} // namespace eng

struct AlbumSlot {
    int page = 0;
    bool bottom = false;
    bool operator==(const AlbumSlot&) const = default;
};

class AlbumBook {
public:
    static constexpr int kPageCount = 15;
    static constexpr int kLastSpread = 5;
    static constexpr int kLeftPageZ = 6;
    static constexpr int kRightPageZ = 7;
    // Where every page hangs from.
    static constexpr float kSpineX = 632;
    static constexpr float kSpineY = 423;

    struct Slot {
        eng::Sprite* frame = nullptr;
        eng::Sprite* photo = nullptr;   // hidden until a photo is pasted
        eng::Sprite* overlay = nullptr; // the border drawn over the photo
        eng::Sprite* cross = nullptr;   // scale 0 while hidden
        int filled = 0;
    };

    // What a tap on a row of slots did.
    enum class TapResult { None, PhotoRemoved, CrossShown, CrossHidden };
    struct Tap {
        TapResult result = TapResult::None;
        int page = -1;
    };

    // Adds the pages to `parent` (z kLeftPageZ for page 0, kRightPageZ for the
    // rest), hidden, empty, spread 0 open. X and Y are the window factors.
    void build(eng::Node* parent, float X, float Y);

    // The album opens: every page stops what it was doing and shows after `delay`.
    void reveal(float delay);

    // The first free slot of an active page whose frame rectangle meets `box`
    // (in world coordinates), if any.
    std::optional<AlbumSlot> freeSlotMeeting(const eng::Rect& box) const;
    // Fills the slot with `picture`, shows it and raises its page to the top of
    // the right pages' z order. Returns the photo's world position.
    eng::Vec2 paste(AlbumSlot slot, const std::string& picture);

    // A touch-down at `point` (world) on the top row (or the bottom row) of
    // slots: on the first slot of an active page that matches, a shown cross
    // under the finger takes the photo out; otherwise a tap on the photo shows
    // its cross, or hides it again.
    Tap tapRow(bool bottom, eng::Vec2 point);

    // ---- page turns ----
    bool canTurnForward() const { return spread_ < kLastSpread; }
    bool canTurnBack() const { return spread_ > 0; }
    // Start of every turn: no page is active and every cross is hidden.
    void closeSpread();
    // Turns the right page and its back over to the left in 1 s; the back
    // comes on top halfway. Opens the next spread. Nothing from the last one.
    void turnForward();
    // The mirror of turnForward: the left page and its front go back to the
    // right, the front on top halfway. Nothing from spread 0.
    void turnBack();

    // ---- state ----
    int spread() const { return spread_; }
    bool isActive(int page) const { return validPage(page) && pageActive_[page] == 1; }
    eng::Sprite* page(int i) const { return validPage(i) ? pages_[i] : nullptr; }
    const Slot* slot(AlbumSlot s) const { return validPage(s.page) ? &slotRef(s) : nullptr; }

    // Hit rectangles in world coordinates.
    eng::Rect photoRect(AlbumSlot s) const;
    eng::Rect frameRect(AlbumSlot s) const;
    eng::Rect crossRect(AlbumSlot s) const;
    eng::Vec2 photoWorldPosition(AlbumSlot s) const;

private:
    static bool validPage(int i) { return i >= 0 && i < kPageCount; }
    Slot& slotRef(AlbumSlot s) { return s.bottom ? bottom_[s.page] : top_[s.page]; }
    const Slot& slotRef(AlbumSlot s) const { return s.bottom ? bottom_[s.page] : top_[s.page]; }
    void buildSlot(eng::Sprite* page, Slot& slot, float heightDivisor);
    void setPhotosFlipped(int page, bool flipped);
    void setActive(int first, int second);

    eng::Sprite* pages_[kPageCount] = {};
    int pageActive_[kPageCount] = {};
    Slot top_[kPageCount];
    Slot bottom_[kPageCount];
    int spread_ = 0;
    float X_ = 1, Y_ = 1;
};
