#include "engine/core/Random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    state_ = seed;
}

std::uint64_t Random::seed() {
    return seed_;
}

}  // namespace engine
