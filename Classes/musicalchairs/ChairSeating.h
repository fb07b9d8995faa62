#pragma once
// Who sits where when the music stops.
//
// First pass, children in index order: a child heads for the chair by the
// waypoint it runs to (waypoint 7 has none, so that runner tries chair 0)
// and takes it when it is in play and still free; it gets there on a curve.
// Second pass, the children left over in index order: each takes the lowest
// free chair in play, straight. The one that finds none is out.
//
// So when two runners want chair 0 (from waypoints 7 and 0) the lower index
// wins it, and the child that goes out is the highest-indexed one of those
// whose chair was out of play or already claimed. With one chair fewer in
// play than children in the game, exactly one child goes out.
#include "Classes/musicalchairs/ChairsRoomLayout.h"

#include <array>

class ChairSeating {
public:
    ChairSeating() = delete;

    enum class Move {
        None,     // out of the game already: not part of this stop
        Curve,    // first pass: onto the chair by its waypoint
        Straight, // second pass: onto the lowest free chair
        Out,      // no chair left: leaves the game
    };
    struct Plan {
        Move move = Move::None;
        int chair = -1; // the chair taken; -1 for None and Out
    };
    using Plans = std::array<Plan, ChairsRoomLayout::kKidCount>;

    // The chair a runner heading for `waypoint` tries first.
    static constexpr int chairAhead(int waypoint) { return waypoint <= 6 ? waypoint : 0; }

    // The plan of every child; marks the chairs it hands out in `chairTaken`.
    // `waypoint` is each child's waypoint index (0 to 7).
    static Plans decide(const int (&waypoint)[ChairsRoomLayout::kKidCount],
                        const int (&eliminated)[ChairsRoomLayout::kKidCount],
                        const int (&chairRemoved)[ChairsRoomLayout::kChairCount],
                        int (&chairTaken)[ChairsRoomLayout::kChairCount]);
};
