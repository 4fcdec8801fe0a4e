/*
 * Keeps a line's points as they were given and turns them into world space only when they are
 * read. With useWorldSpace off, the points are local and go through the transform's matrix at that
 * moment, so a moved object needs no new points. The indexed calls reach existing points only, so
 * SetPositionCount or SetPositions has to size the list first.
 */
#include "engine/render/LineRenderer.h"

#include "core/EnabledList.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

template class ListedWhileEnabled<LineRenderer>;

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line. Shrinking from 5 to 3 drops the last two points; growing
    // keeps those already set.
    positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount()) {
        Console::LogError("LineRenderer on " + gameObject().Path() + ": SetPosition(" +
                          std::to_string(index) + ") outside its " + std::to_string(positionCount()) +
                          " points; raise positionCount first");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Console::LogError("LineRenderer on " + gameObject().Path() + ": GetPosition(" +
                          std::to_string(index) + ") outside its " + std::to_string(positionCount()) +
                          " points");
        return glm::vec3(0.0f);
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<glm::vec3> world;
    WorldPositionsInto(world);
    return world;
}

void LineRenderer::WorldPositionsInto(std::vector<glm::vec3>& out) const {
    if (useWorldSpace) {
        out.assign(positions_.begin(), positions_.end());
        return;
    }
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    // Clearing keeps the vector's capacity, so a caller that passes the same vector again avoids a
    // fresh allocation.
    out.clear();
    out.reserve(positions_.size());
    for (const glm::vec3& p : positions_)
        out.emplace_back(toWorld * glm::vec4(p, 1.0f));
}

}  // namespace engine
