#pragma once
// The frames of a frame animation and how fast they play.
//
// Every frame lasts one delay unit of delayPerUnit seconds, so one pass takes
// frameCount x delayPerUnit seconds and an Animate of the animation takes
// that times `loops`. restoreOriginalFrame (off by default) makes an Animate
// put back the sprite's frame from before the animation when it stops;
// otherwise the sprite keeps the last frame shown.
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/SpriteFrame.h"

#include <string>
#include <vector>

namespace eng {

class Animation : public Ref {
public:
    static Animation* create();
    // Null frames in the list are logged and skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    // Null is logged and ignored.
    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture of a file (a missing one shows its placeholder).
    void addSpriteFrameWithFileName(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    size_t frameCount() const { return frames_.size(); }

    // Negative delays count as 0.
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds > 0 ? seconds : 0; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool on) { restoreOriginalFrame_ = on; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    float getTotalDelayUnits() const { return float(frames_.size()); }
    // One pass, in seconds.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace eng
