#include "Classes/core/SpriteEffects.h"

#include "platform/actions/DelayTime.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/director/Director.h"
#include "platform/scene/Sprite.h"

namespace {

void jelly(eng::Sprite* sprite, float d, float t, float endX, float endY) {
    const eng::Size win = eng::Director::instance().getWinSize();
    const float X = win.width / 1024.0f, Y = win.height / 768.0f;
    sprite->runAction(eng::Sequence::create({eng::DelayTime::create(t), eng::ScaleTo::create(d, 1.2f * X, 0.9f * Y),
                                             eng::ScaleTo::create(d, 0.85f * X, Y),
                                             eng::ScaleTo::create(d, endX, endY)}));
}

} // namespace

void SpriteEffects::BouncingJelly_Square(eng::Sprite* sprite, float d, float t) {
    const eng::Size win = eng::Director::instance().getWinSize();
    jelly(sprite, d, t, win.width / 1024.0f, win.height / 768.0f);
}

void SpriteEffects::BouncingJelly_Circle(eng::Sprite* sprite, float d, float t) {
    const eng::Size win = eng::Director::instance().getWinSize();
    const float uniform = (win.width / 1024.0f + win.height / 768.0f) / 2;
    jelly(sprite, d, t, uniform, uniform);
}
