#include "KelvoStandardUtils/Scripts/Core/Utils.h"

#include <cmath>

#include <engine/core/Random.h>

namespace KelvoStandardUtils::Scripts::Core {

bool Utils::RandomBool() {
    return engine::Random::Range(0, 2) == 0;
}

glm::vec3 Utils::RandomNormalizedVector(bool randX, bool randY, bool randZ) {
    // One draw per statement: the order of a call's arguments is unspecified, and a seeded run must
    // draw the same numbers under every compiler.
    const float x = randX ? engine::Random::Range(-1.0f, 1.0f) : 0.0f;
    const float y = randY ? engine::Random::Range(-1.0f, 1.0f) : 0.0f;
    const float z = randZ ? engine::Random::Range(-1.0f, 1.0f) : 0.0f;
    const glm::vec3 v(x, y, z);
    const float length = glm::length(v);
    // The same floor a normalise of single floats uses: anything shorter has no direction.
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

glm::vec3 Utils::CalculateCircularPositionWithIndex(int index, float interval) {
    if (index == 0) return glm::vec3(0.0f);
    int ring = 1;
    float capacity = 4.0f;
    float slot = static_cast<float>(index);
    while (slot - capacity > 0.0f) {
        slot -= capacity;
        ++ring;
        capacity = static_cast<float>((ring + 1) * (ring + 1));
    }
    const float theta = glm::radians(slot / capacity * 360.0f);
    const float radius = static_cast<float>(ring) * interval;
    return glm::vec3(radius * std::sin(theta), 0.0f, radius * std::cos(theta));
}

int Utils::RandomIndex(std::size_t count) {
    return engine::Random::Range(0, static_cast<int>(count));
}

}  // namespace KelvoStandardUtils::Scripts::Core
