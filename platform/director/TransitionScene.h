#pragma once
// A scene change that takes time. While it runs no touch reaches either scene;
// the incoming scene enters (its set-up, timers and actions start) when the
// transition starts, and the outgoing one leaves the stage at the same moment.
#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    double getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }
    bool isFinished() const { return finished_; }

    // Director hooks.
    void start(Scene* outgoing);
    // Ends the outgoing scene and hands the stage to the incoming one.
    void finish();

    void update(float dt) override;

protected:
    bool initWithDuration(double seconds, Scene* incoming);

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    double duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

// Fades the outgoing scene to a colour in the first half and the incoming one
// in from it in the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(double seconds, Scene* incoming, Color3B colour = {0, 0, 0});
    bool init(double seconds, Scene* incoming, Color3B colour);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    Color3B colour_;
};

} // namespace eng
