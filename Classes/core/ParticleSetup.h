#pragma once
// The celebration bursts: a scene adds one of these over its play area and
// asks for a burst at a design point after a delay. At most one burst is
// pending: asking again before it fires keeps its time and takes the latest
// kind and point.
#include "platform/scene/Layer.h"

class ParticleSetup : public eng::Layer {
public:
    static ParticleSetup* create();
    bool init() override;

    // complete: the completion burst ("particle 3.mp3", "Complete_Particle.plist");
    // otherwise the pop ("particle 2.mp3", "pop.plist").
    void ResetParticle(bool complete, eng::Vec2 point, float delay);
    void ResetTimer(float dt);

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;

    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    void recordTouch(const eng::TouchSet& touches);

    eng::Vec2 touchPoint;
    bool burstComplete = false;
    eng::Vec2 burstPoint;
};
