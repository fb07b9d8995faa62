#pragma once
// Moves a node along a cubic Bezier curve from where it stands through two
// control points to an end point (all in the parent's space); it ends
// exactly on the end point.
#include "platform/actions/Action.h"
#include "platform/base/Geometry.h"

namespace eng {

class BezierTo : public ActionInterval {
public:
    static BezierTo* create(double duration, Vec2 control1, Vec2 control2, Vec2 end);
    bool init(double duration, Vec2 control1, Vec2 control2, Vec2 end);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;

    // The cubic through p0 (t = 0), c1, c2 and p3 (t = 1); exact at both ends.
    static Vec2 pointAt(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t);

private:
    Vec2 c1_, c2_, end_;
    Vec2 start_;
};

} // namespace eng
