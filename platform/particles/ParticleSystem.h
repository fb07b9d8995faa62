#pragma once
// A particle emitter node, set up from a particle description file (an XML
// property list, see ParticleConfig for the keys).
//
// Time: the system runs while it is on the running scene, one step per frame;
// random draws go through eng::arc4random, so a seeded random source gives
// the same particles every run. A system starts emitting as soon as it is
// created; `duration` seconds later (never, for -1) it stops emitting, and
// once its last particle has died it has finished. A finished system stays
// where it is (a child of its parent, drawing nothing) unless auto-remove is
// on, in which case it removes itself from its parent with cleanup.
//
// Space: particles move freely in the parent's space: moving the emitter
// afterwards leaves the particles already out where they are. Each particle
// keeps its distance from its birth point in the emitter's own units, so the
// emitter's scale and rotation still shape them.
//
// Bad input: a missing or malformed file is logged and gives an empty system,
// a valid node that never emits (as `createEmpty()` does).
#include "platform/base/RefPtr.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/scene/Node.h"

#include <string>
#include <vector>

namespace eng {

class Texture2D;

class ParticleSystem : public Node {
public:
    // One live particle. `origin` is the emitter's position (parent space)
    // at the particle's birth; `offset` is the particle's place relative to
    // it, in emitter units.
    struct Particle {
        Vec2 origin;
        Vec2 offset;
        Vec2 birthOffset; // where in the source area it was born
        Color4F color;
        Color4F deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0; // degrees clockwise
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        // Radial mode.
        float angle = 0, degreesPerSecond = 0; // degrees counter-clockwise
        float radius = 0, deltaRadius = 0;
    };

    // The system `file` describes (looked up on the data search path).
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    // A system that never emits.
    static ParticleSystem* createEmpty();

    bool init(const std::string& file);
    bool init(const ParticleConfig& config);
    bool init() override;
    ~ParticleSystem() override;

    // ---- running ----
    // Starts over: the particles out are dropped and emission restarts from
    // the beginning of its duration. A system with no room for particles
    // (an empty one) stays inactive.
    void resetSystem();
    // Stops emitting; the particles out live their lives.
    void stopSystem();
    // True while emitting.
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where particle `i` is now, in the parent's space.
    Vec2 particlePosition(size_t i) const;

    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // ---- description ----
    const ParticleConfig& config() const { return config_; }
    float getDuration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    int getTotalParticles() const { return config_.maxParticles; }
    void setTotalParticles(int count);
    float getEmissionRate() const { return config_.emissionRate; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond < 0 ? 0 : perSecond; }
    // The file the system came from ("" for one made in code).
    const std::string& sourceFile() const { return file_; }

    // ---- drawing ----
    // Null draws solid squares.
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    BlendFunc getBlendFunc() const { return config_.blend; }
    void setBlendFunc(BlendFunc blend) { config_.blend = blend; }

    void onEnter() override;
    void update(float dt) override;
    // One quad per particle: the texture as a square of the particle's size,
    // turned by its rotation, tinted by its colour and the node's colour and
    // opacity.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void applyConfig(const ParticleConfig& config);
    void emit(int count);
    void advance(Particle& p, float dt) const;

    ParticleConfig config_;
    std::string file_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    bool active_ = false;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    double emitOwed_ = 0; // particles due but not emitted yet (fractional)
};

} // namespace eng
