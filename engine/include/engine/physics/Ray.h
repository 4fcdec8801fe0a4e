#pragma once

#include <glm/glm.hpp>

// Ray: a half-line from `origin` along the unit vector `direction` (cameras make them from screen
// points, Physics::Raycast follows them).
namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(glm::normalize(d)) {}
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
