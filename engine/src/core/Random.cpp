#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bull;

struct State {
    std::uint64_t seed = kDefaultSeed;
    std::uint64_t state = kDefaultSeed;
};

State& state() {
    static State s;
    return s;
}

// splitmix64: well mixed from any seed, including 0 and small consecutive ones.
std::uint64_t Step(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    state().seed = seed;
    state().state = seed;
}

std::uint64_t Random::seed() {
    return state().seed;
}

std::uint32_t Random::Next() {
    return static_cast<std::uint32_t>(Step(state().state) >> 32);
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 are reachable and every float step is even.
    constexpr std::uint32_t kSteps = (1u << 24) - 1;
    return static_cast<float>(Next() >> 8) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift: no modulo bias worth speaking of for spans far below 2^32.
    const std::uint64_t pick = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

}  // namespace engine
