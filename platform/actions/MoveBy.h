#pragma once
// Moves a node by an offset from where it stands when the action starts.
// It ends exactly on start + offset.
#include "platform/actions/Action.h"
#include "platform/base/Geometry.h"

namespace eng {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, Vec2 offset);
    bool init(double duration, Vec2 offset);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    // The opposite offset.
    MoveBy* reverse() const override;

private:
    Vec2 offset_;
    Vec2 start_;
    Vec2 end_;
};

} // namespace eng
