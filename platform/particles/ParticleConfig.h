#pragma once
// What an emitter does, as a particle description file states it.
//
// Every "...Var" member is a spread: a particle draws its value uniformly
// from [value - var, value + var]. Angles are in degrees, counter-clockwise
// from +x (y up); speeds and accelerations are in the emitter's own units per
// second (per second squared), so an emitter scaled by 2 throws its
// particles twice as far.
//
// Keys read from the file (missing keys keep the defaults below):
//   duration (-1 = endless), maxParticles, emissionRate (else maxParticles /
//   particleLifespan), particleLifespan(+Variance), angle(+Variance),
//   speed(+Variance), gravityx/y, radialAcceleration + radialAccelVariance,
//   tangentialAcceleration + tangentialAccelVariance,
//   startColor{Red,Green,Blue,Alpha} + startColorVariance{...},
//   finishColor{...} + finishColorVariance{...},
//   startParticleSize(+Variance), finishParticleSize(+Variance) (-1 = keep
//   the start size), rotationStart/rotationEnd (+Variance; startSpin and
//   finishSpin are accepted too), sourcePositionVariancex/y, emitterType (0
//   gravity, 1 radial), maxRadius(+Variance), minRadius(+Variance),
//   rotatePerSecond(+Variance), textureFileName, blendFuncSource and
//   blendFuncDestination (GL enum values).
// Not read: textureImageData (the picture comes from textureFileName) and
// sourcePositionx/y (the editor's canvas position: the game places its
// systems itself).
#include "platform/base/Geometry.h"
#include "platform/render/BlendFunc.h"

#include <string>

namespace eng {

class PropertyList;

struct ParticleConfig {
    enum class Mode { Gravity = 0, Radial = 1 };

    float duration = -1;
    int maxParticles = 0;
    float emissionRate = 0; // particles per second
    float lifespan = 0, lifespanVar = 0;
    float angle = 0, angleVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar;
    Color4F finishColor{1, 1, 1, 0}, finishColorVar;
    float startSize = 0, startSizeVar = 0;
    float finishSize = -1, finishSizeVar = 0;
    float startSpin = 0, startSpinVar = 0;
    float finishSpin = 0, finishSpinVar = 0;
    Vec2 sourcePosVar;
    Mode mode = Mode::Gravity;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radial mode: particles circle their birth point, the radius running
    // from maxRadius at birth to minRadius at death.
    float maxRadius = 0, maxRadiusVar = 0;
    float minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    std::string textureFileName;
    BlendFunc blend = kDefaultBlend;

    // Reads the keys above; `source` names the file in log lines about values
    // that cannot be used (an unknown blend factor or emitter type).
    static ParticleConfig fromPropertyList(const PropertyList& plist, const std::string& source);
};

} // namespace eng
