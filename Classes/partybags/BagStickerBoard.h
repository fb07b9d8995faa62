#pragma once
// The stickers on the party bag and the gestures that place them.
//
// Stickers are children of the workshop's layer at z 25, tagged from 1000 up
// in the order they were added, never reused. Every lookup goes newest first,
// so where stickers overlap the one on top of the list (the newest) wins.
// The board holds its own references, so a lookup never meets a node that
// is not one of its stickers (toys share the layer, with tags of their own).
//
// Gestures act on the selected sticker; points are in the layer's space
// (the world: the layer sits at the origin). With two fingers, in order:
// - turn: the pair's angle is atan2(c0.x - c1.x, c0.y - c1.y) in degrees; the
//   first two-finger move of a gesture only records it, each later one turns
//   the sticker by the change since the last;
// - pinch: the new scale s is the scale times the ratio of the finger
//   distances, taken only strictly inside (minScale, maxScale); the close
//   button's scale then drops by what the sticker's grew;
// - move: by the shift of the fingers' midpoint.
// With one finger the sticker comes to the front of the stickers and moves
// by the finger's shift. endGesture() drops the selection and the angle.
#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"

#include <vector>

namespace eng {
class Node;
}
class BagSticker;

class BagStickerBoard {
public:
    static constexpr int kFirstTag = 1000;
    static constexpr int kStickerZ = 25;
    static constexpr float kDegreesPerRadian = 57.29578f;

    // Picture n at the bag's centre (512, 384), close button hidden.
    BagSticker* add(eng::Node* layer, int picture);
    // The newest sticker whose box contains the point, or null.
    BagSticker* newestAt(eng::Vec2 point) const;
    // Removes the newest sticker whose shown close button lies under the
    // point; true when one went.
    bool removeAt(eng::Vec2 point);
    void setCloseButtonsShown(bool shown);

    void select(BagSticker* sticker);
    BagSticker* selected() const;
    int selectedTag() const { return selectedSticker; }
    void endGesture();

    // c: where the fingers are now, p: where they were at their last move.
    void twoFingers(eng::Vec2 c0, eng::Vec2 c1, eng::Vec2 p0, eng::Vec2 p1);
    void oneFinger(eng::Vec2 c0, eng::Vec2 p0);

    // The pair's angle in degrees, as the turn measures it.
    static float fingerAngle(eng::Vec2 c0, eng::Vec2 c1);

    // null for a tag with no sticker (never added, or removed).
    BagSticker* sticker(int tag) const;
    int nextTag() const { return nextStickerTag; }
    int added() const { return stickersAdded; }
    int deleted() const { return stickersDeleted; }
    bool noneLeft() const { return stickersAdded == stickersDeleted; }
    float getMinScale() const { return minScale; }
    float getMaxScale() const { return maxScale; }
    float getPreviousAngle() const { return previousAngle; }
    float getCurrentAngle() const { return currentAngle; }
    bool isAngleKnown() const { return angleKnown; }

private:
    // Oldest first; the layer owns them too.
    std::vector<eng::RefPtr<BagSticker>> stickers;
    int nextStickerTag = kFirstTag;
    int selectedSticker = 0;
    int stickersAdded = 0;
    int stickersDeleted = 0;
    float previousAngle = 0;
    float currentAngle = 0;
    bool angleKnown = false;
    float maxScale = 1.5f;
    float minScale = 0.5f;
};
