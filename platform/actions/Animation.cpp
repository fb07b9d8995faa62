/*
 * Gathers sprite frames with a delay and a loop count; the file and texture variants make a
 * SpriteFrame first, and each way in passes through addSpriteFrame, which keeps null out of the
 * list.
 */
#include "platform/actions/Animation.h"

#include "platform/base/Log.h"

namespace eng {

Animation* Animation::create() { return createWith<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createWith<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    // Appends, so frames already in the list stay in front.
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    // The setter also turns NaN into 0, as NaN > 0 is false.
    setDelayPerUnit(delayPerUnit);
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logError("Animation: null frame skipped");
        return;
    }
    frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFileName(const std::string& file) { addSpriteFrame(SpriteFrame::create(file)); }

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::create(texture, rect));
}

} // namespace eng
