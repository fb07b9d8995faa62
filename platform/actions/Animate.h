#pragma once
// Plays an Animation on a sprite: an interval action that shows, at each
// step, the frame the elapsed time falls in.
//
// Frame i of n is shown from i/n to (i+1)/n of each loop; the action ends on
// the last frame of the last loop and, unless the animation restores the
// original frame, the sprite keeps showing it. Stopping the action early
// leaves the frame that was showing (or restores the original one). Run on a
// node that is not a Sprite, the action logs once and changes nothing.
// An overshooting ease cannot reach past the first or the last frame.
#include "platform/actions/Action.h"
#include "platform/actions/Animation.h"
#include "platform/base/RefPtr.h"

namespace eng {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null (logged) for a null animation.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    // The frames in reverse order, with the same timing.
    Animate* reverse() const override;

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1; // index of the frame last set, -1 before the first
};

} // namespace eng
