#pragma once
// The toys of the bag workshop: taken from the toy list, dragged, and
// dropped into six fixed places in the bag.
//
// A toy is a sprite of the workshop's layer, tagged from 2000 up, never
// reused. It waits at z 25 far off screen until the finger moves it, is
// dragged at z 26 with its bottom centre under the finger, and rests in the
// bag at z 9 (between the bag's back at z 1 and its front at z 20). The drop
// happens during the drag, as soon as the toy's box meets the drop zone:
// the rectangle from (507, 574), 120 wide and 50 high.
//
// Each toy remembers its list number, so a toy picked up again from where
// another finger left it still dims, counts and gives back its own list item.
// A toy let go outside the zone leaves the scene; toys in the bag stay.
#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"

#include <cstddef>
#include <vector>

namespace eng {
class Node;
class Sprite;
} // namespace eng

class BagToyBox {
public:
    static constexpr int kFirstTag = 2000;
    static constexpr int kPlaceCount = 6;
    static constexpr int kWaitingZ = 25;
    static constexpr int kDraggedZ = 26;
    static constexpr int kInBagZ = 9;
    // Toys within this distance of a place, on both axes, count as in the bag.
    static constexpr float kPlaceTolerance = 5;

    static eng::Rect dropZone() { return eng::Rect(507, 574, 120, 50); }
    // 0 to 5: where the toy stands and where its burst goes.
    static eng::Vec2 toyPlace(int place);
    static eng::Vec2 particlePlace(int place);

    // A new toy of list number n, far off screen, which becomes the dragged one.
    eng::Sprite* take(eng::Node* layer, int number);
    // Puts the dragged toy under the finger.
    void follow(eng::Vec2 point);
    // The dragged toy meets the drop zone and a place is free.
    bool meetsZone() const;
    // Puts the dragged toy into the next free place and returns the place.
    int drop();
    // The dragged toy leaves the scene.
    void discardDragged();
    // The loose toys under the point, newest first, until one that stands in
    // a place: each becomes the dragged one in turn (so the oldest of them
    // ends up dragged). Returns how many were picked.
    int pickUpAt(eng::Vec2 point);

    eng::Sprite* dragged() const;
    int draggedTag() const { return draggedToy; }
    // The list number of the toy taken or picked up last (0 before any).
    int number() const { return toyNumber; }
    bool isTaken() const { return toyTaken; }
    int placed() const { return toysPlaced; }
    bool isFull() const { return toysPlaced >= kPlaceCount; }
    int nextTag() const { return nextToyTag; }
    // null for a tag with no toy.
    eng::Sprite* toy(int tag) const;
    size_t count() const { return toys.size(); }

private:
    struct Toy {
        eng::RefPtr<eng::Sprite> sprite;
        int number = 0;
    };
    const Toy* find(int tag) const;
    static bool standsInPlace(const eng::Sprite* toy);

    std::vector<Toy> toys; // oldest first
    bool toyTaken = false;
    int toysPlaced = 0;
    int toyNumber = 0;
    int nextToyTag = kFirstTag;
    int draggedToy = 0;
};
