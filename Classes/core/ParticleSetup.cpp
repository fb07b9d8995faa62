/*
 * Plays a delayed particle burst with its sound. ResetParticle stores the kind and the point, and
 * the scheduled ResetTimer reads them when it fires, not when it was asked for. Apart from that,
 * the touch handlers record the latest touch in the layer's own space.
 */
#include "Classes/core/ParticleSetup.h"

#include "Classes/core/WindowFactors.h"
#include "platform/audio/AudioEngine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Texture2D.h"

ParticleSetup* ParticleSetup::create() { return eng::createWith<ParticleSetup>(); }

bool ParticleSetup::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void ParticleSetup::ResetParticle(bool complete, eng::Vec2 point, float delay) {
    burstComplete = complete;
    burstPoint = point;
    scheduleOnce(&ParticleSetup::ResetTimer, delay);
}

void ParticleSetup::ResetTimer(float) {
    eng::AudioEngine::instance().playEffect(burstComplete ? "particle 3.mp3" : "particle 2.mp3", false);
    eng::ParticleSystem* burst =
        eng::ParticleSystem::create(burstComplete ? "Complete_Particle.plist" : "pop.plist");
    const WindowFactors f = WindowFactors::current();
    // The axes scale separately: on a 2048 x 768 window the burst is drawn at twice its width and
    // its normal height.
    burst->setScaleX(f.X);
    burst->setScaleY(f.Y);
    burst->setPosition(burstPoint);
    addChild(burst, 10000);
    burst->resetSystem();
}

void ParticleSetup::recordTouch(const eng::TouchSet& touches) {
    // front() needs at least one touch; an empty set leaves the previous point in place.
    if (touches.empty()) return;
    touchPoint = convertToNodeSpace(touches.front()->getLocation());
}

void ParticleSetup::touchesBegan(const eng::TouchSet& t) { recordTouch(t); }
void ParticleSetup::touchesMoved(const eng::TouchSet& t) { recordTouch(t); }
void ParticleSetup::touchesEnded(const eng::TouchSet& t) { recordTouch(t); }
