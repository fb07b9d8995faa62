/*
 * Picks the curve's control offset by chair; chairs 4 to 6 share the default.
 */
#include "Classes/musicalchairs/ChairsRoomLayout.h"

eng::Vec2 ChairsRoomLayout::seatingControlOffset(int chair) {
    switch (chair) {
    case 0: return {-100, -100};
    case 1: return {-230, -100};
    case 2: return {230, -100};
    case 3: return {100, -100};
    default: return {100, 0};
    }
}
