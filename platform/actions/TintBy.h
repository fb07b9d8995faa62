#pragma once
// Shifts a node's colour channels by signed amounts from the colour it has
// when the action starts; each channel stops at 0 or 255. It ends exactly on
// the shifted colour.
#include "platform/actions/Action.h"
#include "platform/base/Geometry.h"

namespace eng {

class TintBy : public ActionInterval {
public:
    static TintBy* create(double duration, int deltaRed, int deltaGreen, int deltaBlue);
    bool init(double duration, int deltaRed, int deltaGreen, int deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    // The opposite shifts.
    TintBy* reverse() const override;

private:
    int dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
    Color3B end_;
};

} // namespace eng
