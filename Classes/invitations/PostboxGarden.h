#pragma once
// The garden around the post box that both scenes of level 2 stand in: two
// trees and two bushes behind, flowers and mushrooms on the lawn, and a row
// of front trees along the bottom edge. All at z 0, in drawing order.
namespace eng {
class Node;
class Sprite;
} // namespace eng

class PostboxGarden {
public:
    static constexpr int kSpriteCount = 17;

    PostboxGarden() = delete;

    // Adds the garden's sprites to `parent` (which owns them) and stores them
    // in `out`, in the order they were added.
    static void plant(eng::Node* parent, eng::Sprite* (&out)[kSpriteCount]);
};
