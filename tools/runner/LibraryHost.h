#pragma once
// The host's half of the library's JNI surface: calls the natives the way the
// Android host does, on the thread it would use.
//
// Touches arrive in design units (origin bottom left) and leave as view
// pixels (origin top left), one begin or end per finger and, for a move, the
// positions of every finger down, as the host's surface reports them. The
// fingers passed in are taken as given: a move or a lift of a finger that is
// not down, or a second down, reaches the library as such.
#include "platform/base/Geometry.h"
#include "tools/runner/HostSide.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace runner {

class LibraryHost {
public:
    explicit LibraryHost(HostSide& side) : side_(side) {}

    // nativeInit with the frame size; the view mapping starts as identity
    // until setDesignSize.
    void init(int frameWidth, int frameHeight);
    // nativeInit again with the same frame size, as the host calls it when
    // its surface is created anew (a new GL context); the view mapping stays.
    void surfaceCreated();
    void setDesignSize(eng::Size design) { design_ = design; }
    void render();

    eng::Vec2 toView(eng::Vec2 design) const;
    void touchDown(int id, eng::Vec2 design);
    // Moves the given fingers, then reports every finger down in one call.
    void touchMove(const std::vector<std::pair<int, eng::Vec2>>& moved);
    void touchUp(int id, eng::Vec2 design);
    // The system took finger `id`'s touch away (nativeTouchesCancel with
    // that one finger); it no longer counts as down.
    void touchCancel(int id, eng::Vec2 design);
    size_t fingersDown() const { return fingers_.size(); }

    void back();
    void pause();
    void resume();

    // A bridge native by name (ScaleMyView, isAdColonyAdAvailable,
    // AdColonyVideoShown), called on a thread of its own; returns after that
    // thread has finished. False for an unknown name.
    bool bridge(const std::string& method, const std::optional<std::string>& arg);

private:
    HostSide& side_;
    float frameWidth_ = 0, frameHeight_ = 0;
    eng::Size design_;
    std::map<int, eng::Vec2> fingers_; // view positions of the fingers down
};

} // namespace runner
