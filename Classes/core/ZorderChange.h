#pragma once
// An instant action that sets its target's z order, so a sequence can raise
// or lower a node at a chosen moment.
#include "platform/actions/Action.h"

class ZorderChange : public eng::ActionInstant {
public:
    static ZorderChange* create(unsigned int& zOrder);
    bool init(unsigned int zOrder);

    void startWithTarget(eng::Node* target) override;
    unsigned int getFileName() const { return zOrder; }
    eng::Action* clone() const override;

private:
    unsigned int zOrder = 0;
};
