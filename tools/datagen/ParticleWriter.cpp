/*
 * Turns one manifest row into the XML text of a particle description. The style detail selects a
 * preset, the colour detail may replace its start colour, and the emission rate is worked out from
 * the preset before everything is formatted as key and value elements. The text is returned to the
 * caller, and no state is kept between calls. The duration comes from the same function that
 * callers can ask directly, so the written value and the reported one agree.
 */
#include "tools/datagen/ParticleWriter.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <utility>
#include <vector>

namespace datagen {

namespace {

// The defaults are themselves a complete preset: a small burst in every direction, since 90 plus
// or minus 180 degrees covers the full circle. Changing one changes each style that does not
// override it.
struct Emitter {
    int maxParticles = 40;
    double angle = 90, angleVariance = 180;
    double speed = 150, speedVariance = 40;
    double gravityX = 0, gravityY = 0;
    double life = 0.5, lifeVariance = 0.1;
    double startSize = 20, startSizeVariance = 6, finishSize = 4, finishSizeVariance = 0;
    double sourceVarianceX = 4, sourceVarianceY = 4;
    double colourVariance = 0.1;
    double r = 1, g = 0.85, b = 0.3; // start colour
    int blendDestination = 771;      // ONE_MINUS_SRC_ALPHA; 1 for glowing styles
};

// A style sets just the fields that differ from the defaults. "pop" has no branch, so it gets the
// defaults unchanged, and so does a style name that matches none of the branches.
Emitter emitterFor(const std::string& style) {
    Emitter e;
    if (style == "confetti") {
        // The angle stays at 90, so a variance of 60 limits the directions to 30 to 150 degrees,
        // an upward fan. The negative gravity then pulls the pieces down.
        e.maxParticles = 150, e.angleVariance = 60, e.speed = 350, e.speedVariance = 120, e.gravityY = -300;
        e.life = 1.2, e.lifeVariance = 0.4, e.startSize = 24, e.startSizeVariance = 8, e.finishSize = 12;
        e.colourVariance = 0.5, e.r = 0.8, e.g = 0.5, e.b = 0.5;
    } else if (style == "fireworks") {
        e.maxParticles = 120, e.speed = 250, e.speedVariance = 80, e.gravityY = -150, e.life = 1.0,
        e.lifeVariance = 0.3, e.startSize = 18, e.finishSize = 2, e.colourVariance = 0.4, e.r = 1, e.g = 0.7,
        e.b = 0.3, e.blendDestination = 1;
    } else if (style == "spark") {
        e.maxParticles = 25, e.speed = 120, e.speedVariance = 30, e.life = 0.4, e.startSize = 14, e.finishSize = 2;
        e.r = 1, e.g = 1, e.b = 0.6, e.blendDestination = 1;
    } else if (style == "notes") {
        e.maxParticles = 12, e.angleVariance = 20, e.speed = 40, e.speedVariance = 10, e.life = 1.5,
        e.lifeVariance = 0.3, e.startSize = 18, e.startSizeVariance = 4, e.finishSize = 10, e.r = 0.3, e.g = 0.8,
        e.b = 0.4;
    } else if (style == "sparkles") {
        // Variances count both ways from the centre, so 512 and 384 cover 1024 x 768. The speed is
        // close to zero because the spread comes from the start positions, not from movement.
        e.maxParticles = 60, e.speed = 5, e.speedVariance = 5, e.life = 1.5, e.lifeVariance = 0.5, e.startSize = 16,
        e.finishSize = 0, e.sourceVarianceX = 512, e.sourceVarianceY = 384, e.r = 1, e.g = 1, e.b = 0.8,
        e.blendDestination = 1;
    }
    return e;
}

// Expects '#' followed by six hex digits, so the channels start at offsets 1, 3 and 5. "#ff8000"
// gives 1, 128 / 255 = about 0.502, and 0.
void hexColour(const std::string& hex, double& r, double& g, double& b) {
    auto channel = [&](size_t at) {
        unsigned v = 0;
        std::from_chars(hex.data() + at, hex.data() + at + 2, v, 16);
        return v / 255.0;
    };
    r = channel(1), g = channel(3), b = channel(5);
}

// %g keeps six significant digits and drops trailing zeros: 80.0 becomes "80" and 128 / 255
// becomes "0.501961".
std::string real(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Works character by character, so the '&' of an entity just added is not escaped again. Quotes
// are left alone, which is valid because the results are used as element text and not in
// attributes.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

double ParticleWriter::durationOf(const ManifestRow& row) {
    // A row without a mode counts as endless too.
    if (row.detail("mode") != "burst") return -1;
    const std::string d = row.detail("duration", "0.6");
    double v = 0.6;
    // from_chars leaves v untouched when it finds no number, so such a duration falls back to 0.6.
    std::from_chars(d.data(), d.data() + d.size(), v);
    return v;
}

std::string ParticleWriter::plist(const ManifestRow& row) {
    Emitter e = emitterFor(row.detail("style", "pop"));
    if (row.hasDetail("colour")) hexColour(row.detail("colour"), e.r, e.g, e.b);
    // Rates follow the usual rule (particles / lifespan), so a burst emits
    // about duration x rate particles and then dies out.
    const double rate = e.maxParticles / e.life;
    // One variance serves red, green and blue; alpha gets none, so every particle starts fully
    // opaque.
    const double cv = e.colourVariance;

    // The finish colour repeats the start colour and only alpha drops from 1 to 0, so particles
    // fade out without changing hue. For "pop" the rate is 40 / 0.5 = 80 per second, so a burst of
    // 0.6 seconds emits about 48 particles.
    std::vector<std::pair<std::string, std::string>> reals = {
        {"angle", real(e.angle)},
        {"angleVariance", real(e.angleVariance)},
        {"duration", real(durationOf(row))},
        {"emissionRate", real(rate)},
        {"speed", real(e.speed)},
        {"speedVariance", real(e.speedVariance)},
        {"gravityx", real(e.gravityX)},
        {"gravityy", real(e.gravityY)},
        {"radialAcceleration", "0"},
        {"radialAccelVariance", "0"},
        {"tangentialAcceleration", "0"},
        {"tangentialAccelVariance", "0"},
        {"particleLifespan", real(e.life)},
        {"particleLifespanVariance", real(e.lifeVariance)},
        {"sourcePositionx", "0"},
        {"sourcePositiony", "0"},
        {"sourcePositionVariancex", real(e.sourceVarianceX)},
        {"sourcePositionVariancey", real(e.sourceVarianceY)},
        {"startParticleSize", real(e.startSize)},
        {"startParticleSizeVariance", real(e.startSizeVariance)},
        {"finishParticleSize", real(e.finishSize)},
        {"finishParticleSizeVariance", real(e.finishSizeVariance)},
        {"startColorRed", real(e.r)},
        {"startColorGreen", real(e.g)},
        {"startColorBlue", real(e.b)},
        {"startColorAlpha", "1"},
        {"startColorVarianceRed", real(cv)},
        {"startColorVarianceGreen", real(cv)},
        {"startColorVarianceBlue", real(cv)},
        {"startColorVarianceAlpha", "0"},
        {"finishColorRed", real(e.r)},
        {"finishColorGreen", real(e.g)},
        {"finishColorBlue", real(e.b)},
        {"finishColorAlpha", "0"},
        {"finishColorVarianceRed", "0"},
        {"finishColorVarianceGreen", "0"},
        {"finishColorVarianceBlue", "0"},
        {"finishColorVarianceAlpha", "0"},
        {"rotationStart", "0"},
        {"rotationStartVariance", "180"},
        {"rotationEnd", "0"},
        {"rotationEndVariance", "180"},
        {"maxRadius", "0"},
        {"maxRadiusVariance", "0"},
        {"minRadius", "0"},
        {"minRadiusVariance", "0"},
        {"rotatePerSecond", "0"},
        {"rotatePerSecondVariance", "0"},
    };

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n";
    out << "\t<key>configName</key>\n\t<string>" << xmlEscape(row.name) << "</string>\n";
    out << "\t<key>emitterType</key>\n\t<integer>0</integer>\n";
    out << "\t<key>maxParticles</key>\n\t<integer>" << e.maxParticles << "</integer>\n";
    out << "\t<key>blendFuncSource</key>\n\t<integer>770</integer>\n";
    out << "\t<key>blendFuncDestination</key>\n\t<integer>" << e.blendDestination << "</integer>\n";
    // No escaping is needed here: the keys are literals and the values are formatted numbers. The
    // two strings taken from the row do go through xmlEscape.
    for (const auto& [key, value] : reals) out << "\t<key>" << key << "</key>\n\t<real>" << value << "</real>\n";
    out << "\t<key>textureFileName</key>\n\t<string>" << xmlEscape(row.detail("texture")) << "</string>\n";
    out << "</dict>\n</plist>\n";
    return out.str();
}

} // namespace datagen
