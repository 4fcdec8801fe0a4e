/*
 * Draws every enabled camera that has a target texture, in order of depth, and keeps one picture
 * per camera from frame to frame so that each can tell what changed.
 */
#include "engine/render/Rendering.h"

#include <algorithm>
#include "engine/core/World.h"

#include "engine/render/Camera.h"
#include "render/TargetPicture.h"

namespace engine {

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

void RenderSystem::Render() {
    Camera::allEnabledInto(cameras_);
    // Stable, so cameras of equal depth keep the order in which they were listed.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::erase_if(pictures_, [](const Kept& kept) { return !kept.camera; });
    for (Camera* camera : cameras_)
        if (camera->targetTexture) PictureOf(*camera).Render(*camera);
}

TargetPicture& RenderSystem::PictureOf(Camera& camera) {
    for (Kept& kept : pictures_)
        if (kept.camera == &camera) return *kept.picture;
    pictures_.push_back({Ref<Camera>(camera), std::make_unique<TargetPicture>()});
    return *pictures_.back().picture;
}

// A second call leaves the installed system as it is.
void InstallRendering(World& world) {
    if (!world.GetSystem<RenderSystem>()) world.AddSystem(std::make_shared<RenderSystem>());
}

}  // namespace engine
