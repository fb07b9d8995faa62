#pragma once
// The fixed layout of the chairs room, in design units: seven chairs in a
// ring, the loop of eight waypoints the children run along (clockwise: 0 at
// the left, 1 to 3 along the back, 4 at the right, 5 to 7 along the front),
// the seat of each chair, and the eight children.
//
// Chairs 0 to 3 stand in the back row, 4 to 6 in the front row. Seat j
// belongs to chair j; waypoint 7 has no chair of its own.
#include "platform/base/Geometry.h"

class ChairsRoomLayout {
public:
    ChairsRoomLayout() = delete;

    static constexpr int kKidCount = 8;
    static constexpr int kChairCount = 7;
    static constexpr int kWaypointCount = 8;
    static constexpr int kNoteCount = 4;

    static constexpr eng::Vec2 kChairPositions[kChairCount] = {
        {244, 267}, {415, 352}, {623, 357}, {793, 290}, {787, 150}, {577, 122}, {338, 130}};
    static constexpr eng::Vec2 kWaypoints[kWaypointCount] = {
        {87, 260}, {274, 406}, {540, 442}, {812, 402}, {918, 231}, {835, 53}, {557, 39}, {289, 51}};
    static constexpr eng::Vec2 kSeats[kChairCount] = {
        {248, 268}, {418, 356}, {628, 361}, {799, 295}, {779, 154}, {569, 121}, {333, 133}};

    struct Kid {
        const char* json;
        const char* atlas;
        const char* startAnimation;
        bool facesLeft; // mirrored: the front row runs to the left
        int z;          // 3 behind the back-row chairs, 7 before the front row
    };
    static constexpr Kid kKids[kKidCount] = {
        {"Boy-1-Run.json", "Boy-1-Run.atlas", "Idle", false, 3},
        {"Girl-1_Run View.json", "Girl-1_Run View.atlas", "Idle_happy", false, 3},
        {"Boy_2_Run.json", "Boy_2_Run.atlas", "Idle_happy", false, 3},
        {"Girl-2-running.json", "Girl-2-running.atlas", "Idle_happy", false, 3},
        {"Boy-3-Run view.json", "Boy-3-Run view.atlas", "Idle_happy", true, 7},
        {"Girl_3_running.json", "Girl_3_running.atlas", "Idle_happy", true, 7},
        {"Boy-4.json", "Boy-4.atlas", "Idle_happy", true, 7},
        {"Girl-4_running.json", "Girl-4_running.atlas", "Idle_happy", true, 7},
    };

    // The z order of a chair: 4 in the back row, 6 in the front row.
    static constexpr int chairZ(int chair) { return chair <= 3 ? 4 : 6; }
    // Where the second control point of the curve onto chair c's seat lies,
    // relative to the seat (design units): the children swing in from
    // outside the ring.
    static eng::Vec2 seatingControlOffset(int chair);
    // The curves onto chairs 3 to 6 take 0.3 to 0.6 s at random; the others 1 s.
    static constexpr bool seatingTimeIsRandom(int chair) { return chair >= 3; }
};
