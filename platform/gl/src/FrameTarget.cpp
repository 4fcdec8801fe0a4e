/*
 * Keeps an offscreen frame that is drawn into, multisampled where the driver allows it, and then
 * copied to a window or read back as an image. Resize builds the buffers, BindForDrawing directs
 * drawing to them, and Resolve averages the samples into a plain colour buffer. PresentTo and
 * ReadImage read that plain buffer, so Resolve has to come before them. Without multisampling the
 * plain buffer is itself the one drawn into, and Resolve has nothing to do.
 */
#include "platform/gl/FrameTarget.h"

#include <algorithm>
#include <span>

#include <engine/render/Texture2D.h>

namespace platform {
namespace {

GLuint MakeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    return buffer;
}

}  // namespace

FrameTarget::~FrameTarget() {
    Release();
}

// The delete calls ignore names of 0, so this also works on a target built only in part. A size_
// of zero makes the next Resize build again, because a requested size is raised to at least 1 x 1.
void FrameTarget::Release() {
    const GLuint framebuffers[] = {drawFramebuffer_, resolvedFramebuffer_};
    const GLuint renderbuffers[] = {drawColor_, drawDepth_, resolvedColor_, resolvedDepth_};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(4, renderbuffers);
    drawFramebuffer_ = drawColor_ = drawDepth_ = resolvedFramebuffer_ = resolvedColor_ = resolvedDepth_ = 0;
    size_ = {0, 0};
}

bool FrameTarget::Complete() {
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool FrameTarget::Resize(glm::ivec2 size, int samples) {
    size = glm::max(size, glm::ivec2(1));
    if (size == size_ && samples == samples_) return true;
    Release();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Remembers the count asked for, not the one used: with 8 asked and a limit of 4, the next
    // Resize with 8 still matches and keeps the buffers.
    samples_ = samples;
    const int used = std::min(samples, static_cast<int>(maxSamples));

    glGenFramebuffers(1, &resolvedFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
    resolvedColor_ = MakeRenderbuffer(GL_RGBA8, size, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor_);
    if (used > 1) {
        glGenFramebuffers(1, &drawFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
        drawColor_ = MakeRenderbuffer(GL_RGBA8, size, used);
        drawDepth_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, size, used);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
        if (!Complete()) {  // no multisampling then: draw straight into the plain buffer
            glDeleteFramebuffers(1, &drawFramebuffer_);
            const GLuint buffers[] = {drawColor_, drawDepth_};
            glDeleteRenderbuffers(2, buffers);
            drawFramebuffer_ = drawColor_ = drawDepth_ = 0;
        }
    }
    // Reached when multisampling was not asked for or was refused. Only then does the plain
    // framebuffer need its own depth and stencil, since otherwise it just receives resolved
    // colour.
    if (!drawFramebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
        resolvedDepth_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, size, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  resolvedDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
    const bool ok = Complete();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        // Leaves no half-built target behind, and the next call tries again.
        Release();
        return false;
    }
    size_ = size;
    return true;
}

void FrameTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_ ? drawFramebuffer_ : resolvedFramebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

void FrameTarget::Resolve() const {
    if (!drawFramebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
    // Blitting from a multisampled buffer needs equal rectangles on both sides, which holds
    // because both were made with size_.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::PresentTo(GLuint windowFramebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
}

std::unique_ptr<engine::Texture2D> FrameTarget::ReadImage() const {
    auto image = std::make_unique<engine::Texture2D>(size_.x, size_.y);
    const std::span<std::uint8_t> pixels = image->rawData();
    if (!pixels.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    // Every fourth byte is an alpha: 3, 7, 11 and so on. Whatever blending left there is
    // overwritten, so the image is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    image->Apply();
    return image;
}

}  // namespace platform
