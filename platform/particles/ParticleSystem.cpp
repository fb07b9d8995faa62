/*
 * Simulates and draws a pool of short-lived particles for one scene node. Setting up a description
 * resets the pool; after that each update ages and moves the living particles, emits the new ones
 * due, and may remove the finished node from its parent. Each particle carries its starting values
 * and per-second rates from birth, so later steps need no random draws. Birth points are stored in
 * the parent's space and offsets in the emitter's own units, and draw joins the two through the
 * inverse of the node's transform.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/files/FileUtils.h"
#include "platform/particles/PropertyList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// Uniform in [-1, 1] from the engine's random seam, so seeded runs repeat.
float spread() { return float(double(arc4random()) / 4294967295.0 * 2.0 - 1.0); }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Results are clamped to [0, 1], so a wide variance piles up at the limits: base 0.9 with variance
// 0.3 can draw 1.2, which becomes 1.
Color4F spreadColor(Color4F base, Color4F var) {
    // Four draws in a fixed order, whatever the variances are.
    const float r = spread(), g = spread(), b = spread(), a = spread();
    return Color4F{clamp01(base.r + var.r * r), clamp01(base.g + var.g * g), clamp01(base.b + var.b * b),
                   clamp01(base.a + var.a * a)};
}

// Rounds to nearest, so 0.5 becomes 128. Clamping comes first because the cast to a byte would
// wrap an out-of-range value.
uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) { return createWith<ParticleSystem>(file); }

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return createWith<ParticleSystem>(config);
}

ParticleSystem* ParticleSystem::createEmpty() { return createWith<ParticleSystem>(); }

ParticleSystem::~ParticleSystem() = default;

// The default config has room for no particles, so applyConfig leaves the system inactive. The
// file-based init builds on this state.
bool ParticleSystem::init() {
    if (!Node::init()) return false;
    ParticleConfig empty;
    empty.duration = 0;
    applyConfig(empty);
    return true;
}

// The texture name is passed on as it stands; unlike the file-based init, there is no description
// whose folder could be tried first.
bool ParticleSystem::init(const ParticleConfig& config) {
    if (!Node::init()) return false;
    applyConfig(config);
    if (!config.textureFileName.empty()) setTexture(TextureCache::instance().addImage(config.textureFileName));
    return true;
}

// Establishes the empty system first, so each early return below leaves a usable node. An
// unreadable or malformed file still returns true; false means that the base node failed to
// initialise.
bool ParticleSystem::init(const std::string& file) {
    if (!init()) return false;
    file_ = file;
    const std::optional<std::string> text = FileUtils::instance().readText(file);
    if (!text) {
        logError("ParticleSystem: cannot read particle description '%s'; the system stays empty", file.c_str());
        return true;
    }
    std::string error;
    const std::optional<PropertyList> plist = PropertyList::parse(*text, error);
    if (!plist) {
        logError("ParticleSystem: '%s' is not a particle description (%s); the system stays empty", file.c_str(),
                 error.c_str());
        return true;
    }
    applyConfig(ParticleConfig::fromPropertyList(*plist, file));

    const std::string& name = config_.textureFileName;
    if (name.empty()) {
        log("ParticleSystem: '%s' names no textureFileName; its particles are solid squares", file.c_str());
    } else {
        // Pictures usually sit beside their description; else on the search path.
        std::string path = name;
        // For 'fx/fire.plist' naming 'spark.png', 'fx/spark.png' is tried first and the bare name
        // is used if that does not exist. Names starting with a slash skip this step.
        const size_t slash = file.rfind('/');
        if (slash != std::string::npos && name.front() != '/') {
            const std::string beside = file.substr(0, slash + 1) + name;
            if (FileUtils::instance().isFileExist(beside)) path = beside;
        }
        setTexture(TextureCache::instance().addImage(path));
    }
    return true;
}

// Replaces the description and restarts from an empty pool. The clamps matter for configs built in
// code: a negative maxParticles would turn into a huge size_t in reserve. The texture is left
// alone, so callers set it separately.
void ParticleSystem::applyConfig(const ParticleConfig& config) {
    config_ = config;
    config_.maxParticles = std::max(0, config_.maxParticles);
    config_.emissionRate = std::max(0.0f, config_.emissionRate);
    particles_.clear();
    particles_.reserve(size_t(config_.maxParticles));
    elapsed_ = 0;
    emitOwed_ = 0;
    active_ = config_.maxParticles > 0;
}

// Shrinking drops particles from the end of the vector, which need not be the newest since update
// reorders them. Neither the emission rate nor the active flag changes: raising the count of an
// inactive system starts nothing until resetSystem is called.
void ParticleSystem::setTotalParticles(int count) {
    config_.maxParticles = std::max(0, count);
    if (particles_.size() > size_t(config_.maxParticles)) particles_.resize(size_t(config_.maxParticles));
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitOwed_ = 0;
    active_ = config_.maxParticles > 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitOwed_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// With the emitter at scale 2, origin (10, 5) and offset (3, 0) give (16, 5). An index past the
// end throws, because of at().
Vec2 ParticleSystem::particlePosition(size_t i) const {
    const Particle& p = particles_.at(i);
    const AffineTransform t = nodeToParentTransform();
    // Only the linear part: the offset is a distance, not a place.
    return {p.origin.x + t.a * p.offset.x + t.c * p.offset.y, p.origin.y + t.b * p.offset.x + t.d * p.offset.y};
}

void ParticleSystem::emit(int count) {
    const ParticleConfig& c = config_;
    // The node's own origin in the parent's space, taken once, so all particles of this batch
    // share a birth point.
    const Vec2 origin = nodeToParentTransform().apply(Vec2(0, 0));
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.origin = origin;
        // Every particle takes the same draws in the same order, whatever the
        // mode, so one description always replays the same way from a seed.
        const float life = c.lifespan + c.lifespanVar * spread();
        p.birthOffset = Vec2(c.sourcePosVar.x * spread(), c.sourcePosVar.y * spread());
        p.offset = p.birthOffset;
        const Color4F start = spreadColor(c.startColor, c.startColorVar);
        const Color4F finish = spreadColor(c.finishColor, c.finishColorVar);
        const float startSize = std::max(0.0f, c.startSize + c.startSizeVar * spread());
        // Drawn even when finishSize is negative and the result goes unused, to keep the sequence
        // of draws unchanged. The finish size then equals the start size, so deltaSize comes out
        // as 0.
        const float finishDraw = spread();
        const float finishSize = c.finishSize < 0 ? startSize : std::max(0.0f, c.finishSize + c.finishSizeVar * finishDraw);
        const float startSpin = c.startSpin + c.startSpinVar * spread();
        const float finishSpin = c.finishSpin + c.finishSpinVar * spread();
        const float angle = c.angle + c.angleVar * spread();
        const float speed = c.speed + c.speedVar * spread();
        const float radialAccel = c.radialAccel + c.radialAccelVar * spread();
        const float tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
        const float startRadius = c.maxRadius + c.maxRadiusVar * spread();
        const float endRadius = c.minRadius + c.minRadiusVar * spread();
        const float degreesPerSecond = c.rotatePerSecond + c.rotatePerSecondVar * spread();
        if (life <= 0) continue; // born dead: nothing to show

        p.timeToLive = life;
        p.color = start;
        // Differences become rates per second: alpha going from 1 to 0 over a 2 second life gives
        // -0.5. The check on life above keeps these divisions from dividing by zero.
        p.deltaColor = Color4F{(finish.r - start.r) / life, (finish.g - start.g) / life, (finish.b - start.b) / life,
                               (finish.a - start.a) / life};
        p.size = startSize;
        p.deltaSize = (finishSize - startSize) / life;
        p.rotation = startSpin;
        p.deltaRotation = (finishSpin - startSpin) / life;
        if (c.mode == ParticleConfig::Mode::Gravity) {
            const float rad = angle * kPi / 180.0f;
            p.velocity = Vec2(std::cos(rad) * speed, std::sin(rad) * speed);
            p.radialAccel = radialAccel;
            p.tangentialAccel = tangentialAccel;
        } else {
            p.angle = angle;
            p.degreesPerSecond = degreesPerSecond;
            p.radius = startRadius;
            p.deltaRadius = (endRadius - startRadius) / life;
            const float rad = angle * kPi / 180.0f;
            // Places the particle on its circle right away, since it is drawn once before advance
            // first moves it.
            p.offset = p.birthOffset + Vec2(std::cos(rad), std::sin(rad)) * startRadius;
        }
        particles_.push_back(p);
    }
}

// Moves one particle by dt. Gravity mode integrates, updating velocity before position; radial
// mode recomputes the place from angle and radius, so errors in position do not build up.
void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        Vec2 radial;
        const float len = p.offset.length();
        // A particle exactly at its origin has no outward direction, and normalising would divide
        // by zero.
        if (len > 0) radial = p.offset * (1.0f / len);
        // The outward direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
        p.velocity = p.velocity + accel * dt;
        p.offset = p.offset + p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        const float rad = p.angle * kPi / 180.0f;
        p.offset = p.birthOffset + Vec2(std::cos(rad), std::sin(rad)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// Ageing comes before emission, so newborn particles are neither aged nor moved in the step that
// creates them.
void ParticleSystem::update(float dt) {
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Fills the gap with the last particle instead of shifting the rest. The index stays
            // put because the particle moved here has not been aged yet. Order in the vector, and
            // so drawing order, is not preserved.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }

    if (active_) {
        // The fraction carries over between frames: at 25 per second and a 0.05 second step, 1.25
        // are owed, one is due and 0.25 waits.
        emitOwed_ += double(dt) * config_.emissionRate;
        const double due = std::floor(emitOwed_);
        // Particles owed while the pool is full are dropped, not saved up:
        // a full system must not burst when room comes back.
        emitOwed_ -= due;
        // The inner min keeps the unsigned subtraction from wrapping. With 48 of 50 places taken
        // and 5 due, 2 are emitted and 3 are lost.
        const size_t room = size_t(config_.maxParticles) - std::min(particles_.size(), size_t(config_.maxParticles));
        emit(int(std::min<double>(due, double(room))));
        elapsed_ += dt;
        // Checked after emitting, so the step that reaches the duration still emits its share. A
        // negative duration never ends.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }

    // Must stay the last statement: removal can release the final reference to this node, after
    // which no member may be touched.
    if (autoRemove_ && isFinished() && getParent()) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty()) return;
    const AffineTransform toParent = nodeToParentTransform();
    // A node at scale 0 shows nothing, and has no inverse to place particles with.
    if (std::fabs(toParent.a * toParent.d - toParent.b * toParent.c) < 1e-12f) return;
    // Origins are in the parent's space but nodeToWorld expects node space. If an unscaled emitter
    // moves from x 10 to 15, an origin of 10 becomes -5 here, and nodeToWorld adds the 15 back, so
    // the particle stays where it was.
    const AffineTransform toNode = toParent.inverse();

    const Color3B tint = getColor();
    const float opacity = getOpacity() / 255.0f;
    std::vector<Quad> quads;
    quads.reserve(particles_.size());
    for (const Particle& p : particles_) {
        const Vec2 c = toNode.apply(p.origin) + p.offset;
        const float h = p.size * 0.5f;
        const float rad = p.rotation * kPi / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        // Clockwise turn of a corner (x, y) about the centre.
        auto corner = [&](float x, float y) { return nodeToWorld.apply(Vec2(c.x + x * cs + y * sn, c.y - x * sn + y * cs)); };
        const Color4B col{toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                          toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * opacity)};
        Quad q;
        // The v coordinate is 1 along the bottom edge and 0 along the top.
        q.bl = {corner(-h, -h), col, 0, 1};
        q.br = {corner(h, -h), col, 1, 1};
        q.tl = {corner(-h, h), col, 0, 0};
        q.tr = {corner(h, h), col, 1, 0};
        quads.push_back(q);
    }
    renderer.drawQuads(texture_.get(), quads.data(), quads.size(), config_.blend);
}

} // namespace eng
