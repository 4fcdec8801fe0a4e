#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

// Rendering: frame step 9 for cameras that draw into a texture. Each enabled camera with a
// targetTexture, lowest depth first (equal depths in creation order), clears its target to its
// backgroundColor (clear flags SolidColor or Skybox) and draws every enabled LineRenderer whose
// object's layer is in its cullingMask, in creation order: thick polylines with round joins and
// round ends, hard edges (a pixel is covered when its centre lies within half the width of the
// line), each covered pixel taking the line's colour as it is (alpha included, no blending).
// Widths shrink with distance under a perspective camera; the parts of a line nearer than the
// near plane or beyond the far plane are cut away. Meshes and text are not drawn into textures.
//
// It runs on the processor, so the pixels are the same with or without a window. Cameras without
// a target are left to the window's renderer (platform/sdl). Each camera redraws only what changed
// since its last frame, with the same pixels as a whole redraw: nothing when nothing it draws did
// (the target keeps its version then), only the new segments of lines that gained points. A
// writer of a target's pixels between frames marks them (RenderTexture::MarkRendered), which makes
// the next frame redraw it whole.
namespace engine {

class Camera;
class TargetPicture;
class World;

class RenderSystem final : public FrameSystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    void Render() override;

private:
    struct Kept {
        Ref<Camera> camera;
        std::unique_ptr<TargetPicture> picture;
    };
    TargetPicture& PictureOf(Camera& camera);

    std::vector<Camera*> cameras_;  // this frame's, in drawing order
    std::vector<Kept> pictures_;    // one per camera that has drawn into a target
};

// Adds the RenderSystem to the world once (a second call changes nothing). Whoever sets up a
// World that renders calls it: the game at start-up, tests that capture drawings.
void InstallRendering(World& world);

}  // namespace engine
