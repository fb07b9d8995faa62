#pragma once
// The jelly pop: after a delay the sprite squashes, stretches and settles to
// the window factors, whatever scale it had (a sprite made at scale 0 pops in).
// Other actions on the sprite keep running.
namespace eng {
class Sprite;
}

class SpriteEffects {
public:
    SpriteEffects() = delete;

    // Steps of d seconds after t seconds: (1.2 X, 0.9 Y), (0.85 X, Y), (X, Y).
    static void BouncingJelly_Square(eng::Sprite* sprite, float d, float t);
    // The same, ending on the uniform scale (X + Y) / 2.
    static void BouncingJelly_Circle(eng::Sprite* sprite, float d, float t);
};
