#pragma once
// Runs actions together; they all start with the spawn, and the spawn lasts
// as long as the longest of them. The time the longest leaves over goes on
// to whatever follows the spawn.
//
// Null actions (a create function that failed) are left out with a log line.
#include "platform/actions/Action.h"
#include "platform/base/RefPtr.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace eng {

class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);
    template <class... More>
    static Spawn* create(Action* first, More*... more) {
        return create({first, static_cast<Action*>(more)...});
    }
    bool init(const std::vector<Action*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    double stepBy(double dt) override;
    // Progress over the longest action; shorter ones reach their end early
    // and stay there.
    void update(float t) override;
    Spawn* clone() const override;
    // Every action reversed, the shorter ones delayed so that all of them
    // end together; null when one of them has no reverse.
    Spawn* reverse() const override;

    size_t actionCount() const { return actions_.size(); }

private:
    std::vector<RefPtr<Action>> actions_;
    std::vector<bool> stopped_;
};

} // namespace eng
