#pragma once
// Runs actions one after the other.
//
// Each step starts when the sequence reaches it (so a By-action measures
// from where the previous steps left the node), and the time a step leaves
// over when it finishes goes on to the next step in the same frame: a step
// of zero duration takes no frame of its own, and a sequence that begins
// with a call-back calls it on its first step. Its duration is the sum of its
// steps'; a step that never ends (RepeatForever) may come last.
//
// Null steps (a create function that failed) are left out with a log line.
#include "platform/actions/Action.h"
#include "platform/base/RefPtr.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace eng {

class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<Action*> steps);
    static Sequence* create(const std::vector<Action*>& steps);
    template <class... More>
    static Sequence* create(Action* first, More*... more) {
        return create({first, static_cast<Action*>(more)...});
    }
    bool init(const std::vector<Action*>& steps);

    void startWithTarget(Node* target) override;
    void stop() override;
    double stepBy(double dt) override;
    // Progress over the whole sequence: the steps before the point are
    // brought to their ends, the one holding it to its own progress. Time
    // that runs backwards (an overshooting ease) takes the later steps back
    // to their starts; call-backs do not fire twice.
    void update(float t) override;
    Sequence* clone() const override;
    // The steps reversed, in reverse order; null when one of them has no reverse.
    Sequence* reverse() const override;

    size_t stepCount() const { return steps_.size(); }
    Action* stepAt(size_t i) const { return i < steps_.size() ? steps_[i].get() : nullptr; }

private:
    enum class State : uint8_t { Idle, Running, Stopped };
    void enter(size_t i);

    std::vector<RefPtr<Action>> steps_;
    std::vector<double> starts_; // start time of each step within the sequence
    std::vector<State> states_;
    size_t current_ = 0;
};

} // namespace eng
