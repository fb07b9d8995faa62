#pragma once
// Turns the finished invitation card into a picture: a snapshot of the card's
// nodes, then that snapshot cut to the card's outline and saved as a PNG.
//
// Both work on the nodes where they stand in window coordinates (each node is
// drawn by its own position, as a child of a full-window layer). Runs that
// render nothing get transparent pictures of the right sizes, and the save
// fails with a log line, so the scene's flow is the same with or without GL.
#include "platform/image/Image.h"

#include <string>
#include <vector>

namespace eng {
class Node;
class Sprite;
} // namespace eng

class CardCapture {
public:
    CardCapture() = delete;

    // The nodes drawn in the given order into a window-sized picture, upright
    // (row 0 at the top). Hidden nodes draw nothing.
    static eng::Image snapshot(const std::vector<eng::Node*>& nodes);

    // A new sprite (autoreleased, not added anywhere) holding the part of
    // `content` under `mask`, scaled by the mask's alpha and transparent
    // where the mask is: a mask-sized picture whose window is the mask's place
    // shifted by (dx, -dy). The mask draws with (ONE, ZERO) and nearest-pixel
    // sampling, the content over it with (DST_ALPHA, ZERO); both keep those
    // blend functions afterwards and go back to their positions. The picture
    // is saved as `fileName` in the writable directory (an existing file is
    // replaced) and the directory is logged; a failed save is logged. The
    // sprite stands at the mask's position. Null (logged) when the mask has no
    // size.
    static eng::Sprite* maskedSprite(eng::Sprite* content, eng::Sprite* mask, float dx, float dy,
                                     const std::string& fileName);
};
