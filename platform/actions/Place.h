#pragma once
// Puts a node at a position at once.
#include "platform/actions/Action.h"
#include "platform/base/Geometry.h"

namespace eng {

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    bool init(Vec2 position);

    Place* clone() const override;

protected:
    void execute() override;

private:
    Vec2 position_;
};

} // namespace eng
