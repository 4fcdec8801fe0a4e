#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/ListedWhileEnabled.h"
#include "engine/core/Script.h"

// LineRenderer: a thick polyline through its points, with round joins and round ends, drawn by
// every camera whose cullingMask has its object's layer — into target textures by the engine's
// rasteriser (Rendering.h), on screen by platform/sdl. The points are world positions, or local
// to the object's transform when useWorldSpace is false.
//
// Width and colour run along the line by its length: startWidth / startColor at the first point,
// endWidth / endColor at the last; every width is multiplied by widthMultiplier. A width is world
// units across the line. A line needs two points to show.
namespace engine {

class LineRenderer final : public Script<LineRenderer, ListedWhileEnabled<LineRenderer>> {
public:
    LineRenderer() = default;
    template <class V>
    void Fields(V& v) {
        v("positions", positions_);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("widthMultiplier", widthMultiplier);
        v("startColor", startColor);
        v("endColor", endColor);
        v("useWorldSpace", useWorldSpace);
    }

    // Editor-set fields
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;

    // Points. A new count keeps the first points and adds points at the origin. An index outside
    // 0..positionCount-1 is a caller's mistake: SetPosition then changes nothing and GetPosition
    // reads the origin, each with a console error naming the object.
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);  // negative counts as 0
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::span<const glm::vec3> positions);  // the count becomes positions.size()
    const std::vector<glm::vec3>& GetPositions() const { return positions_; }
    // The points in world space (the transform applied when useWorldSpace is false).
    std::vector<glm::vec3> WorldPositions() const;
    // The same into `out` (emptied first), so a reader that keeps its vector allocates nothing.
    void WorldPositionsInto(std::vector<glm::vec3>& out) const;

    // allEnabled(): every enabled line on an object active in the hierarchy, in creation order.

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace engine
