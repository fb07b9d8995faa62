/*
 * Keeping the arithmetic apart from the random source makes a draw repeatable: 2^31 with first 3,
 * count 4 gives 5.
 */
#include "Classes/partybags/VoiceDraw.h"

#include "platform/base/Random.h"

int VoiceDraw::pick(int first, int count) { return fromDraw(eng::arc4random(), first, count); }

int VoiceDraw::fromDraw(uint32_t draw, int first, int count) {
    const float r = static_cast<float>(draw);
    const float scaled = r * static_cast<float>(count) * 0x1p-32f;
    return first + static_cast<int>(scaled);
}
