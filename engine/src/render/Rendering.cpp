#include "engine/render/Rendering.h"

#include <algorithm>
#include "engine/core/World.h"

#include "engine/render/Camera.h"
#include "render/LineRasterizer.h"

namespace engine {

void RenderSystem::Render() {
    std::vector<Camera*> cameras = Camera::allEnabled();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : cameras)
        if (camera->targetTexture) RasterizeCamera(*camera);
}

void InstallRendering(World& world) {
    if (!world.GetSystem<RenderSystem>()) world.AddSystem(std::make_shared<RenderSystem>());
}

}  // namespace engine
