#pragma once

#include <glm/glm.hpp>

// Rect: an axis-aligned rectangle, min corner and max corner. Screen rectangles are in pixels
// with the origin at the bottom-left, as Input reports the pointer.
namespace engine {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // Edges count as inside, so a point on the border between two rectangles hits both.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
