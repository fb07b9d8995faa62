#pragma once
// Moves a node by an offset in a number of hops of the given height (the
// hops ride on the straight line from start to start + offset). It ends
// exactly on start + offset. No hops (or height 0) is a plain move.
#include "platform/actions/Action.h"
#include "platform/base/Geometry.h"

namespace eng {

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(double duration, Vec2 offset, float height, int jumps);
    bool init(double duration, Vec2 offset, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    // The opposite offset, same hops.
    JumpBy* reverse() const override;

private:
    Vec2 offset_;
    float height_ = 0;
    int jumps_ = 0;
    Vec2 start_;
    Vec2 end_;
};

} // namespace eng
