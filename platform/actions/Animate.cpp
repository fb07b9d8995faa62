/*
 * Maps the progress of an interval action to a frame index and sets the sprite's display frame
 * when that index changes. startWithTarget finds the sprite and, if the animation asks for it,
 * keeps the frame then showing; update picks frames, and stop puts the kept one back. Clones share
 * the same Animation object, while reverse builds a new one.
 */
#include "platform/actions/Animate.h"

#include "platform/base/Log.h"
#include "platform/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

Animate* Animate::create(Animation* animation) { return createWith<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) {
        logError("Animate: no animation given");
        return false;
    }
    animation_ = animation;
    // Fixed here: 4 frames of 0.25 s and 2 loops give 2 s. Later changes to the animation do not
    // alter it, though update reads frames and loops afresh.
    return initWithDuration(double(animation->getDuration()) * animation->getLoops());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shown_ = -1;
    original_.reset();
    if (!sprite_) {
        logError("Animate: the target is not a sprite; the animation shows nothing");
        return;
    }
    if (animation_->getRestoreOriginalFrame()) original_ = sprite_->displayFrame();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    t = std::clamp(t, 0.0f, 1.0f);
    const unsigned loops = std::max(1u, animation_->getLoops());
    // Position within the current loop; t = 1 is the end of the last loop.
    float local = t * float(loops);
    // With 2 loops, t = 0.75 gives 1.5 and then 0.5. Without the t >= 1 case, floor would turn the
    // very end into 0 and show the first frame.
    local = t >= 1 ? 1.0f : local - std::floor(local);
    const int n = int(frames.size());
    // local = 1 gives n, one past the end, hence the min.
    const int index = std::min(n - 1, int(local * float(n)));
    if (index == shown_) return;
    shown_ = index;
    sprite_->setDisplayFrame(frames[size_t(index)].get());
}

void Animate::stop() {
    // Must come before sprite_ is cleared.
    if (sprite_ && original_) sprite_->setDisplayFrame(original_.get());
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

Animate* Animate::clone() const { return create(animation_.get()); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames;
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* backwards =
        Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backwards);
}

} // namespace eng
