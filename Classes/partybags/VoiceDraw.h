#pragma once
// The party-bag scenes' praise-line draw. A fresh arc4random value, taken as
// a single-precision float, times `count`, times 2^-32, truncated, plus
// `first`, all in single precision. The float conversion rounds the topmost
// draws (from 2^32 - 128 up) to 2^32, so they give first + count: the lines
// run first .. first + count - 1, and first + count is a rare extra one.
#include <cstdint>

class VoiceDraw {
public:
    VoiceDraw() = delete;

    static int pick(int first, int count);
    // The same for a given draw.
    static int fromDraw(uint32_t draw, int first, int count);
};
