#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include "platform/gl/GL.h"

namespace engine {
class Texture2D;
}

// FrameTarget: where a frame is drawn before it reaches the window — a multisampled colour +
// depth/stencil buffer, resolved into a plain colour buffer that stays readable (screenshots) after
// the window's own buffers have been swapped away. Rebuilt when the drawable size changes.
namespace platform {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes the buffers for `size` with up to `samples` samples (0 or 1: none); false if the
    // driver refuses even the plain buffers.
    bool Resize(glm::ivec2 size, int samples);
    glm::ivec2 size() const { return size_; }

    void BindForDrawing() const;  // the multisampled buffer (or the plain one without samples)
    void Resolve() const;         // multisampled -> plain
    void PresentTo(GLuint windowFramebuffer) const;  // plain -> the window's back buffer
    // The resolved pixels as an image, every pixel opaque: a screen shows no alpha, whatever the
    // drawing left behind. Rows from the bottom, as Texture2D keeps them.
    std::unique_ptr<engine::Texture2D> ReadImage() const;

private:
    void Release();
    static bool Complete();

    glm::ivec2 size_{0};
    int samples_ = 0;
    GLuint drawFramebuffer_ = 0;  // multisampled; 0 when drawing straight into the resolved one
    GLuint drawColor_ = 0;
    GLuint drawDepth_ = 0;
    GLuint resolvedFramebuffer_ = 0;
    GLuint resolvedColor_ = 0;
    GLuint resolvedDepth_ = 0;  // only used when there is no multisampled buffer
};

}  // namespace platform
