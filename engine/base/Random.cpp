#include "engine/base/Random.h"

namespace engine::Random {
namespace {
// splitmix64: tiny, fast, and every seed gives a full-quality stream.
constexpr std::uint64_t kDefaultSeed = 0x9E3779B97F4A7C15ull;
std::uint64_t g_state = kDefaultSeed;

std::uint64_t next64() {
    std::uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}   // namespace

void seed(std::uint64_t s) { g_state = s; }

float next01() {
    // 24 random bits: every value is exact in a float and strictly below 1.
    return static_cast<float>(next64() >> 40) * (1.0f / 16777216.0f);
}

float nextMinus1To1() {
    // 24 bits over 2^24 - 1 reaches both ends.
    return static_cast<float>(next64() >> 40) * (2.0f / 16777215.0f) - 1.0f;
}

}   // namespace engine::Random
