/*
 * Turns waypoints into seating plans in two passes that share one claim table, chairTaken. It is
 * input as well as output: a chair marked on entry counts as occupied.
 */
#include "Classes/musicalchairs/ChairSeating.h"

ChairSeating::Plans ChairSeating::decide(const int (&waypoint)[ChairsRoomLayout::kKidCount],
                                         const int (&eliminated)[ChairsRoomLayout::kKidCount],
                                         const int (&chairRemoved)[ChairsRoomLayout::kChairCount],
                                         int (&chairTaken)[ChairsRoomLayout::kChairCount]) {
    // Eliminated children keep the default None, which the second pass skips.
    Plans plans{};
    auto free = [&](int c) {
        // The range test comes first, so no index outside the arrays is read.
        return c >= 0 && c < ChairsRoomLayout::kChairCount && !chairRemoved[c] && !chairTaken[c];
    };

    for (int i = 0; i < ChairsRoomLayout::kKidCount; ++i) {
        if (eliminated[i]) continue;
        const int c = chairAhead(waypoint[i]);
        if (free(c)) {
            chairTaken[c] = 1;
            plans[i] = {Move::Curve, c};
        } else {
            plans[i] = {Move::Out, -1}; // marked: the second pass may still find it a chair
        }
    }
    for (Plan& plan : plans) {
        if (plan.move != Move::Out) continue;
        for (int j = 0; j < ChairsRoomLayout::kChairCount; ++j) {
            if (!free(j)) continue;
            chairTaken[j] = 1;
            plan = {Move::Straight, j};
            break;
        }
    }
    return plans;
}
