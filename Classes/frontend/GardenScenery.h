#pragma once
// The garden props the main menu and the level map share: sprites that sway,
// drift or pulse for as long as their scene runs. Each is added to `parent`
// at z 0 and owned by it; positions are in design units.
#include "platform/base/Geometry.h"

namespace eng {
class Node;
class Sprite;
} // namespace eng

namespace GardenScenery {

// A prop that stays put.
eng::Sprite* still(eng::Node* parent, const char* file, eng::Vec2 position);
// Rocks about `anchor` for ever: to -degrees in t1 seconds, then to +degrees in t2.
eng::Sprite* sway(eng::Node* parent, const char* file, eng::Vec2 position, eng::Vec2 anchor, float degrees, float t1,
                  float t2);
// Drifts for ever: to `first` in t1 seconds, then to `second` in t2.
eng::Sprite* drift(eng::Node* parent, const char* file, eng::Vec2 position, eng::Vec2 first, float t1,
                   eng::Vec2 second, float t2);
// Starts at `startScale` and breathes for ever: to 1.1 in t seconds, back to 1.0 in t.
eng::Sprite* pulse(eng::Node* parent, const char* file, eng::Vec2 position, float startScale, float t);

// The garden both screens open on: two drifting clouds, four swaying trees, the
// two still trees, the bunting and the first flower, which starts at the
// button-pulse factor.
void garden(eng::Node* parent);

} // namespace GardenScenery
