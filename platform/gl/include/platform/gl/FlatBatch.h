#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include "platform/gl/GL.h"

#include "engine/core/Color.h"
#include "platform/gl/GlProgram.h"

// FlatBatch: triangles with a colour per vertex and an optional texture, gathered on the processor
// and drawn in one call — lines, world text and the screen UI all go through it.
namespace platform {

struct FlatVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

enum class FlatMode { Color = 0, Texture = 1, Coverage = 2 };  // see Shaders.h

class FlatBatch {
public:
    FlatBatch() = default;
    ~FlatBatch();
    FlatBatch(const FlatBatch&) = delete;
    FlatBatch& operator=(const FlatBatch&) = delete;

    bool Create(std::string& error);  // needs a current GL context

    // Gathering. Quads are given counter-clockwise or clockwise alike: faces are not culled here.
    void Triangle(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c);
    void Quad(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c,
              const FlatVertex& d);  // a-b-c-d around
    bool empty() const { return vertices_.empty(); }

    // Draws what was gathered with `transform` (to clip space), then empties the batch.
    void Flush(const glm::mat4& transform, FlatMode mode, GLuint texture = 0);

    static glm::vec4 ToVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

private:
    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    std::vector<FlatVertex> vertices_;
};

}  // namespace platform
