#pragma once
// Moves a node along a cubic Bezier curve whose control points and end are
// offsets from where the node stands when the action starts; it ends exactly
// on start + end offset.
#include "platform/actions/Action.h"
#include "platform/base/Geometry.h"

namespace eng {

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(double duration, Vec2 control1, Vec2 control2, Vec2 end);
    bool init(double duration, Vec2 control1, Vec2 control2, Vec2 end);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    // The same curve travelled from its end back to its start.
    BezierBy* reverse() const override;

private:
    Vec2 c1_, c2_, end_;
    Vec2 start_;
};

} // namespace eng
