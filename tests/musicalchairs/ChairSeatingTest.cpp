/*
 * Checks how eight children are shared out over the chairs when the music stops. Each child still
 * in play first claims the chair ahead of its waypoint, the lower index winning a tie; those left
 * over then take free chairs from the lowest up, until one child has none. The table gives the
 * expected plan of each child, and the loop also holds the taken flags against the plans.
 */
#include "Classes/musicalchairs/ChairSeating.h"

#include <gtest/gtest.h>

namespace {

using Move = ChairSeating::Move;

// The flags are ints, nonzero for a child that is out or a chair that is gone; an empty list means
// none.
struct Case {
    const char* what;
    int waypoint[8];
    int eliminated[8];
    int chairRemoved[7];
    // Expected chair per child; -1 out now, -2 out already (no plan).
    int chair[8];
    Move move[8];
};

constexpr Move C = Move::Curve, S = Move::Straight, O = Move::Out, N = Move::None;

TEST(ChairSeatingTest, DecidesEveryChildsChair) {
    const Case cases[] = {
        {"first stop: the runner for waypoint 0 finds chair 0 taken by the runner for waypoint 7",
         {1, 2, 3, 4, 5, 6, 7, 0}, {}, {}, {1, 2, 3, 4, 5, 6, 0, -1}, {C, C, C, C, C, C, C, O}},
        {"the lower index wins chair 0; the other is the only one left over",
         {7, 0, 2, 3, 4, 5, 6, 1}, {}, {}, {0, -1, 2, 3, 4, 5, 6, 1}, {C, O, C, C, C, C, C, C}},
        {"two lose their chairs: the lower one takes the lowest free chair, the higher one goes out",
         {3, 4, 0, 1, 6, 2, 3, 5}, {0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0, 0},
         {2, 4, 0, 1, 6, -2, -1, 5}, {S, C, C, C, C, N, O, C}},
        {"the last round: two children, one chair",
         {6, 4, 4, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 1, 1, 0, 1}, {1, 1, 1, 1, 0, 1, 1},
         {-2, -2, 4, -2, -2, -2, -1, -2}, {N, N, C, N, N, N, O, N}},
        {"waypoint 7 with chair 0 out of play goes to the second pass",
         {7, 1, 2, 3, 4, 5, 6, 0}, {0, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0},
         {-1, 1, 2, 3, 4, 5, 6, -2}, {O, C, C, C, C, C, C, N}},
    };
    for (const Case& c : cases) {
        // Starts with no chair taken; decide() fills it in.
        int taken[7] = {};
        const ChairSeating::Plans plans = ChairSeating::decide(c.waypoint, c.eliminated, c.chairRemoved, taken);
        int outs = 0;
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(plans[i].move, c.move[i]) << c.what << ", child " << i;
            // Both -1 and -2 in the table stand for a plan without a chair. The move tells them
            // apart: Out for the child leaving now, None for one that left earlier.
            EXPECT_EQ(plans[i].chair, c.chair[i] < 0 ? -1 : c.chair[i]) << c.what << ", child " << i;
            outs += plans[i].move == Move::Out;
        }
        // Each case has one child more than chairs, so one has to leave, neither none nor two.
        EXPECT_EQ(outs, 1) << c.what;
        for (int j = 0; j < 7; ++j) {
            bool claimed = false;
            for (int i = 0; i < 8; ++i) claimed = claimed || plans[i].chair == j;
            // Checked both ways: a claimed chair is marked taken, and an unclaimed one is not.
            EXPECT_EQ(taken[j] != 0, claimed) << c.what << ", chair " << j;
            if (c.chairRemoved[j]) {
                EXPECT_FALSE(claimed) << c.what << ", chair " << j;
            }
        }
    }
}

TEST(ChairSeatingTest, ChairAheadOfEachWaypoint) {
    for (int w = 0; w <= 6; ++w) EXPECT_EQ(ChairSeating::chairAhead(w), w);
    // There are eight waypoints but seven chairs, so the last waypoint wraps round to chair 0.
    EXPECT_EQ(ChairSeating::chairAhead(7), 0);
}

} // namespace
