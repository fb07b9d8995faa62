/*
 * Builds the garden from one constant table, a row per sprite. The sprites share one z, so the row
 * order is also the drawing order: where two overlap, the later row covers the earlier. Moving a
 * row therefore changes both the picture and the index at which callers find that sprite in out.
 */
#include "Classes/invitations/PostboxGarden.h"

#include "Classes/core/CreateHelpers.h"
#include "platform/scene/Sprite.h"

namespace {

struct Plant {
    const char* file;
    float x, y;
    float anchorX, anchorY;
};

// Bottom-anchored plants stand on their roots, so they line up on the lawn
// whatever their picture's height.
constexpr Plant kGarden[PostboxGarden::kSpriteCount] = {
    {"P1_V3_tree0111.png", 343, 482, 0.5f, 0.5f},
    {"P1_V3_tree0211.png", 74, 505, 0.5f, 0.5f},
    {"P1_V3_tree0111.png", 967, 459, 0.5f, 0.5f},
    {"P1_V3_tree0211.png", 746, 490, 0.5f, 0.5f},
    {"P1_V3_flower1.png", 274, 66, 0.5f, 0.1f},
    {"P1_V3_flower3.png", 574, 374, 0.5f, 0.1f},
    {"P1_V3_flower4.png", 743, 340, 0.5f, 0.1f},
    {"P1_V3_mashroom.png", 838, 361, 0.5f, 0.1f},
    {"P1_V3_mashroom.png", 522, 96, 0.5f, 0.1f},
    {"P1_V3_front_tree04.png", 178, 239, 1.0f, 1.0f},
    {"P1_V3_front_tree03.png", 214, -30, 0.5f, 0.1f},
    {"P1_V3_front_tree01.png", 85, -60, 0.5f, 0.1f},
    {"P1_V3_front_tree02.png", 653, -150, 0.5f, 0.1f},
    {"P1_V3_front_tree05.png", 435, -40, 0.5f, 0.1f},
    {"P1_V3_front_tree04.png", 834, 191, 0.0f, 1.0f},
    {"P1_V3_front_tree03.png", 936, -30, 0.5f, 0.1f},
    {"P1_V3_front_tree01.png", 801, -60, 0.5f, 0.1f},
};

} // namespace

void PostboxGarden::plant(eng::Node* parent, eng::Sprite* (&out)[kSpriteCount]) {
    for (int i = 0; i < kSpriteCount; ++i) {
        const Plant& p = kGarden[i];
        out[i] = createSprite(parent, p.file, p.x, p.y, 0);
        // The point x, y is where the anchor lands: 0.5, 0.1 sets a point a tenth up the picture
        // there.
        out[i]->setAnchorPoint(eng::Vec2(p.anchorX, p.anchorY));
    }
}
