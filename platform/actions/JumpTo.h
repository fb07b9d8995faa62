#pragma once
// Moves a node to a position in a number of hops of the given height; it ends
// exactly on the position. No hops (or height 0) is a plain move.
#include "platform/actions/Action.h"
#include "platform/base/Geometry.h"

namespace eng {

class JumpTo : public ActionInterval {
public:
    static JumpTo* create(double duration, Vec2 position, float height, int jumps);
    bool init(double duration, Vec2 position, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;

private:
    Vec2 end_;
    float height_ = 0;
    int jumps_ = 0;
    Vec2 start_;
};

} // namespace eng
