/*
 * Draws one frame: clears the target, draws the enabled cameras in rising depth, lays the screen
 * UI over them and then frees textures whose objects are gone. Cameras with a target texture are
 * left out. The passes share GL state, so each relies on the depth settings that Render makes at
 * the start.
 */
#include "platform/gl/Renderer.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace platform {

bool Renderer::Create(std::string& error) {
    return batch_.Create(error) && meshes_.Create(error);
}

void Renderer::Render(glm::ivec2 size) {
    glViewport(0, 0, size.x, size.y);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so writing must be on before the clear below.
    glDepthMask(GL_TRUE);
    // Alpha has its own factors so that blending over an opaque pixel leaves it opaque: 0.25 over
    // 1 gives 0.25 + 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    std::vector<engine::Camera*> cameras = engine::Camera::allEnabled();
    std::erase_if(cameras, [](const engine::Camera* c) { return static_cast<bool>(c->targetTexture); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    for (const engine::Camera* camera : cameras)
        DrawCamera(*camera);

    ui_.Draw(size);
    textures_.DropDeadTextures();
}

void Renderer::DrawCamera(const engine::Camera& camera) {
    switch (camera.clearFlags) {
        case engine::CameraClearFlags::SolidColor:
        case engine::CameraClearFlags::Skybox: {
            const engine::Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the picture of the cameras before, while their depth no longer hides what this one
        // draws.
        case engine::CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case engine::CameraClearFlags::Nothing:
            break;
    }
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    meshes_.DrawOpaque(camera, viewProjection);
    meshes_.DrawTransparent(camera, viewProjection);
    meshes_.DrawParticles(camera, viewProjection);
    lines_.Draw(camera, viewProjection);
    texts_.Draw(camera, viewProjection);
}

}  // namespace platform
