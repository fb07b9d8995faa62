/*
 * Queues a delay and three scale steps on a sprite; both public methods share jelly and differ
 * just in the final scale they hand it.
 */
#include "Classes/core/SpriteEffects.h"

#include "Classes/core/WindowFactors.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/scene/Sprite.h"

namespace {

// The steps run one after another and take t + 3 * d in all: t = 0.5 and d = 0.1 end after 0.8 s.
void jelly(eng::Sprite* sprite, float d, float t, float endX, float endY) {
    const WindowFactors f = WindowFactors::current();
    sprite->runAction(eng::Sequence::create({eng::DelayTime::create(t), eng::ScaleTo::create(d, 1.2f * f.X, 0.9f * f.Y),
                                             eng::ScaleTo::create(d, 0.85f * f.X, f.Y),
                                             eng::ScaleTo::create(d, endX, endY)}));
}

} // namespace

void SpriteEffects::BouncingJelly_Square(eng::Sprite* sprite, float d, float t) {
    const WindowFactors f = WindowFactors::current();
    jelly(sprite, d, t, f.X, f.Y);
}

void SpriteEffects::BouncingJelly_Circle(eng::Sprite* sprite, float d, float t) {
    // On a 2048 x 768 window this is (2 + 1) / 2 = 1.5 for both axes, while the first two steps
    // still use X and Y separately.
    const float uniform = WindowFactors::current().avg();
    jelly(sprite, d, t, uniform, uniform);
}
