#pragma once
// The one seam for the game's random draws.
//
// By default `arc4random()` and `lrand48()` draw from the system's generators.
// Tests and the runner seed a deterministic generator or script the values.
#include <cstdint>
#include <vector>

namespace eng {

uint32_t arc4random();
long lrand48();

// Deterministic draws from a seeded generator, for tests and the runner.
void seedRandom(uint64_t seed);
// Scripted draws: the given values come out first, in order, from either
// function; after them the seeded (or system) generator takes over.
void scriptRandom(std::vector<uint32_t> values);
// Back to the system's generators.
void resetRandom();

} // namespace eng
