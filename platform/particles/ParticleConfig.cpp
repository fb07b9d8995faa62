/*
 * Turns a parsed property list into the plain numbers an emitter runs on. fromPropertyList starts
 * from a default ParticleConfig and overwrites it key by key, so a missing or non-numeric entry
 * falls back by itself and never fails the load. Values that would break emission are clamped on
 * the way in, and an unusable emitter type or blend pair is logged and replaced with a default.
 */
#include "platform/particles/ParticleConfig.h"

#include "platform/base/Log.h"
#include "platform/particles/PropertyList.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool isBlendFactor(double v) {
    static constexpr uint32_t known[] = {blend::ZERO,          blend::ONE,           blend::SRC_COLOR,
                                         blend::ONE_MINUS_SRC_COLOR, blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA,
                                         blend::DST_ALPHA,     blend::ONE_MINUS_DST_ALPHA, blend::DST_COLOR,
                                         blend::ONE_MINUS_DST_COLOR};
    for (uint32_t k : known)
        if (v == double(k)) return true;
    return false;
}

// Each channel falls back separately: a file that gives just startColorRed keeps the default
// green, blue and alpha.
Color4F readColor(const PropertyList& p, const std::string& prefix, Color4F fallback) {
    return Color4F{float(p.number(prefix + "Red", fallback.r)), float(p.number(prefix + "Green", fallback.g)),
                   float(p.number(prefix + "Blue", fallback.b)), float(p.number(prefix + "Alpha", fallback.a))};
}

} // namespace

ParticleConfig ParticleConfig::fromPropertyList(const PropertyList& p, const std::string& source) {
    ParticleConfig c;
    auto num = [&](const char* key, float fallback) { return float(p.number(key, fallback)); };

    c.duration = num("duration", c.duration);
    // Negatives become 0 before rounding to the nearest whole number, so 49.6 gives 50 and -3
    // gives 0.
    c.maxParticles = int(std::lround(std::max(0.0, p.number("maxParticles", 0))));
    c.lifespan = std::max(0.0f, num("particleLifespan", 0));
    c.lifespanVar = num("particleLifespanVariance", 0);
    // Presence decides, not the value: an explicit rate of 0 stays 0. Without the key, 50
    // particles living 2 seconds give 25 per second, and a zero lifespan leaves the rate at 0,
    // which also avoids dividing by it.
    if (p.has("emissionRate")) {
        c.emissionRate = std::max(0.0f, num("emissionRate", 0));
    } else if (c.lifespan > 0) {
        // Enough to keep the pool full while particles live their average life.
        c.emissionRate = float(c.maxParticles) / c.lifespan;
    }
    c.angle = num("angle", 0);
    c.angleVar = num("angleVariance", 0);

    c.startColor = readColor(p, "startColor", c.startColor);
    c.startColorVar = readColor(p, "startColorVariance", c.startColorVar);
    c.finishColor = readColor(p, "finishColor", c.finishColor);
    c.finishColorVar = readColor(p, "finishColorVariance", c.finishColorVar);

    c.startSize = num("startParticleSize", 0);
    c.startSizeVar = num("startParticleSizeVariance", 0);
    c.finishSize = num("finishParticleSize", -1);
    c.finishSizeVar = num("finishParticleSizeVariance", 0);
    // The inner lookup supplies the fallback, so rotationStart wins when a file holds both
    // spellings. The next three spin values work the same way.
    c.startSpin = num("rotationStart", num("startSpin", 0));
    c.startSpinVar = num("rotationStartVariance", num("startSpinVariance", 0));
    c.finishSpin = num("rotationEnd", num("finishSpin", 0));
    c.finishSpinVar = num("rotationEndVariance", num("finishSpinVariance", 0));
    c.sourcePosVar = Vec2(num("sourcePositionVariancex", 0), num("sourcePositionVariancey", 0));

    const double type = p.number("emitterType", 0);
    if (type == 1) {
        c.mode = Mode::Radial;
    } else if (type != 0) {
        logError("ParticleConfig: '%s': unknown emitterType %g; using gravity mode", source.c_str(), type);
    }
    c.gravity = Vec2(num("gravityx", 0), num("gravityy", 0));
    c.speed = num("speed", 0);
    c.speedVar = num("speedVariance", 0);
    c.radialAccel = num("radialAcceleration", 0);
    c.radialAccelVar = num("radialAccelVariance", 0);
    c.tangentialAccel = num("tangentialAcceleration", 0);
    c.tangentialAccelVar = num("tangentialAccelVariance", 0);
    c.maxRadius = num("maxRadius", 0);
    c.maxRadiusVar = num("maxRadiusVariance", 0);
    c.minRadius = num("minRadius", 0);
    c.minRadiusVar = num("minRadiusVariance", 0);
    c.rotatePerSecond = num("rotatePerSecond", 0);
    c.rotatePerSecondVar = num("rotatePerSecondVariance", 0);

    c.textureFileName = p.string("textureFileName");

    // Kept as doubles so that the check sees exactly what the file said. A missing key yields the
    // default factor, which passes. The pair is replaced as a whole: one bad factor discards the
    // other too.
    const double src = p.number("blendFuncSource", c.blend.src);
    const double dst = p.number("blendFuncDestination", c.blend.dst);
    if (isBlendFactor(src) && isBlendFactor(dst)) {
        c.blend = BlendFunc{uint32_t(src), uint32_t(dst)};
    } else {
        logError("ParticleConfig: '%s': unknown blend factors (%g, %g); using the default blend", source.c_str(), src,
                 dst);
    }
    return c;
}

} // namespace eng
