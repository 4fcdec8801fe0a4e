/*
 * Collects coloured, optionally textured triangles in memory and draws them with one call per
 * flush. Triangle and Quad only append to vertices_; Flush uploads the list, draws it and empties
 * it, so whatever is added between two flushes shares one transform, mode and texture. Create must
 * have succeeded first, with the GL context current. Blending, depth and stencil state stay as the
 * caller set them.
 */
#include "platform/gl/FlatBatch.h"

#include <cstddef>

#include "platform/gl/Shaders.h"

namespace platform {

FlatBatch::~FlatBatch() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool FlatBatch::Create(std::string& error) {
    if (!program_.Build(shaders::kFlatVertex, shaders::kFlatFragment, error)) return false;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, color)));
    // The vertex array has recorded buffer_ for each attribute, so Flush can refill the buffer
    // without describing the layout again.
    glBindVertexArray(0);
    return true;
}

void FlatBatch::Triangle(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

// The corners must go round the outline: the two triangles share the diagonal from a to c.
void FlatBatch::Quad(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c, const FlatVertex& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void FlatBatch::Flush(const glm::mat4& transform, FlatMode mode, GLuint texture) {
    if (vertices_.empty()) return;
    program_.Use();
    program_.Set("uTransform", transform);
    program_.Set("uMode", static_cast<int>(mode));
    program_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(FlatVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Keeps the capacity for the next batch; without this the same triangles would be drawn again.
    vertices_.clear();
}

}  // namespace platform
