#pragma once
// What scripted and random play drive: frames and the user's input, in
// design units (origin bottom left). The runner implements it.
#include "platform/base/Geometry.h"

#include <string>
#include <utility>
#include <vector>

namespace runner {

class Session {
public:
    virtual ~Session() = default;

    virtual eng::Size designSize() const = 0;
    // Game seconds one frame steps.
    virtual double frameSeconds() const = 0;
    // Game seconds the director has stepped so far, the trace's `t`: time
    // spent in the background does not count.
    virtual double elapsedSeconds() const = 0;

    virtual void stepFrames(long frames) = 0;
    virtual void touchDown(int id, eng::Vec2 p) = 0;
    virtual void touchMove(const std::vector<std::pair<int, eng::Vec2>>& moved) = 0;
    virtual void touchUp(int id, eng::Vec2 p) = 0;
    virtual void back() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;

    // Where a touch would leave the running scene (design units); none by default.
    virtual std::vector<eng::Rect> exitAreas() const { return {}; }
    // A line of the player's own for the record (the runner's "runner: " notes).
    virtual void note(const std::string& text) = 0;
};

} // namespace runner
