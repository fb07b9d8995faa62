#pragma once
// Fades a node's opacity (0 to 255) from its value at the start to a target;
// it ends with the opacity reading exactly the target.
#include "platform/actions/Action.h"

#include <cstdint>

namespace eng {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, uint8_t opacity);
    bool init(double duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

private:
    uint8_t end_ = 255;
    float start_ = 255;
};

} // namespace eng
