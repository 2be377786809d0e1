#pragma once
// The engine's one random source, seedable so that tests and screenshots repeat exactly.
#include <cstdint>

namespace engine::Random {
void seed(std::uint64_t seed);
// Uniform in [0, 1).
float next01();
// Uniform in [-1, 1].
float nextMinus1To1();
}   // namespace engine::Random
