#pragma once
// Moves a node in a straight line to a position; it ends exactly on that position.
#include "platform/actions/Action.h"
#include "platform/base/Geometry.h"

namespace eng {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(double duration, Vec2 position);
    bool init(double duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

private:
    Vec2 start_;
    Vec2 end_;
};

} // namespace eng
