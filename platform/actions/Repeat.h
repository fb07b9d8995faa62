#pragma once
// Runs an action a number of times, starting it afresh for each round (a
// By-action goes on from where the last round left the node). A frame long
// enough to cover several rounds plays every one of them, and the time left
// over after the last round goes on to whatever follows.
#include "platform/actions/Action.h"
#include "platform/base/RefPtr.h"

namespace eng {

class Repeat : public ActionInterval {
public:
    // Null (with a log line) for a null action.
    static Repeat* create(ActionInterval* action, unsigned times);
    bool init(ActionInterval* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    double stepBy(double dt) override;
    // Progress over all rounds. Time that runs backwards over a round's
    // start (an overshooting ease) holds that round at its start.
    void update(float t) override;
    Repeat* clone() const override;
    // The reversed action, as many times; null when it has no reverse.
    Repeat* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }
    unsigned times() const { return times_; }
    unsigned roundsDone() const { return rounds_; }

private:
    RefPtr<ActionInterval> inner_;
    unsigned times_ = 0;
    unsigned rounds_ = 0;
    bool innerRunning_ = false;
};

} // namespace eng
