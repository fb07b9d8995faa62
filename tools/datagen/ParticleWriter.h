#pragma once
// Writes particle descriptions: XML property lists with the usual emitter
// keys (gravity mode; the radius-mode keys are present and zero), a
// textureFileName naming another picture of the manifest, and a duration that
// is finite for a burst (`mode=burst`, `duration=` seconds, 0.6 by default)
// and -1 for a system that runs for ever (`mode=endless`).
//
// `style` picks how the particles move: confetti (a big upward burst under
// gravity), fireworks (all round, falling slowly), pop and spark (small bursts
// all round), notes (a slow upward trickle) and sparkles (twinkles spread over
// the whole 1024 x 768 screen). `colour` sets the start colour (#rrggbb).
#include "tools/datagen/Manifest.h"

#include <string>

namespace datagen {

class ParticleWriter {
public:
    static std::string plist(const ManifestRow& row);
    // The duration the description gets: seconds for a burst, -1 for endless.
    static double durationOf(const ManifestRow& row);
};

} // namespace datagen
