#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>

namespace KelvoStandardUtils::Scripts::Core {

// Utils: the random helpers and the ring layout of crowd slots. Every draw comes from the
// engine's one random generator, so a seeded run (a test, a replay with --seed) repeats exactly.
class Utils {
public:
    static bool RandomBool();  // a fair coin
    // Each enabled component uniform in [-1, 1], each disabled one 0, normalised to length 1; a
    // vector too short to normalise gives the zero vector.
    static glm::vec3 RandomNormalizedVector(bool randX, bool randY, bool randZ);
    // Slot `index` of the ring layout, in the crowd's local space: index 0 the centre, ring k
    // holding (k + 1)^2 slots k x interval out, each ring's last slot straight ahead (+z).
    static glm::vec3 CalculateCircularPositionWithIndex(int index, float interval);

    // A uniformly chosen element; the default value for an empty sequence; a missing one is an
    // argument error naming "enumerable".
    template <class T>
    static T Random(const std::vector<T>* enumerable);

private:
    static int RandomIndex(std::size_t count);  // uniform in [0, count)
};

template <class T>
T Utils::Random(const std::vector<T>* enumerable) {
    if (!enumerable) throw std::invalid_argument("Value cannot be null. (Parameter 'enumerable')");
    if (enumerable->empty()) return T{};
    return (*enumerable)[static_cast<std::size_t>(RandomIndex(enumerable->size()))];
}

}  // namespace KelvoStandardUtils::Scripts::Core
