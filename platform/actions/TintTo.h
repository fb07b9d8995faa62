#pragma once
// Tints a node's colour to a target colour; it ends exactly on that colour.
#include "platform/actions/Action.h"
#include "platform/base/Geometry.h"

#include <cstdint>

namespace eng {

class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(double duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B start_;
    Color3B end_;
};

} // namespace eng
