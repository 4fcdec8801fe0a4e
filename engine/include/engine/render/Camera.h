#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Layers.h"
#include "engine/core/ListedWhileEnabled.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/physics/Ray.h"
#include "engine/render/RenderTexture.h"

// Camera: a view of the scene from its object's transform, looking along the transform's forward
// (+z); x is right and y up on the image, as everywhere in the engine (left-handed). Perspective
// or orthographic. A camera with a targetTexture draws into that texture in frame step 9
// (Rendering.h: the engine's own rasteriser, line renderers only); the others are the window's
// views, drawn by platform/sdl. Screen points are pixels of the camera's image with the origin at
// the bottom-left corner of the bottom-left pixel: the target texture's size, or the screen's
// (Input::screenSize) when there is none. The camera's own scale is ignored.
//
// Fields from data files are checked when the camera wakes: an impossible value (a field of view
// of 0, a far plane before the near one) is replaced by the default with a console warning naming
// the object and field.
namespace engine {

// How large a world length looks on a camera's image, for choosing how much detail to draw: made
// once a frame (Camera::screenScale), read for every object. The default is infinitely close, so
// everything is drawn in full.
struct ScreenScale {
    glm::vec4 depthRow{0.0f, 0.0f, 0.0f, 1.0f};  // depth along the view = dot(depthRow, (point, 1))
    float pixelsAtUnitDepth =
        std::numeric_limits<float>::infinity();  // pixels per world unit at depth 1 (or any depth)
    bool orthographic = false;                   // the same size at every depth
    float nearest = 0.0f;                        // depths below this count as this (the near plane)

    // Pixels that one world unit at `point` spans on the image, across the view.
    float PixelsPerUnitAt(const glm::vec3& point) const;
};

// Data files give the number.
enum class CameraClearFlags {
    SolidColor = 0,  // clear to the background colour
    Skybox = 1,      // the same: the engine draws no sky
    Depth = 2,       // keep the colours; the window's renderer clears depth only
    Nothing = 3,     // keep everything
};

enum class DepthTextureMode { None = 0, Depth = 1 };

class Camera final : public Script<Camera, ListedWhileEnabled<Camera>> {
public:
    Camera() = default;
    template <class V>
    void Fields(V& v) {
        v("orthographic", orthographic);
        v("orthographicSize", orthographicSize);
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("depth", depth);
        v("cullingMask", cullingMask);
        v("clearFlags", clearFlags);
        v("backgroundColor", backgroundColor);
        v("targetTexture", targetTexture);
        v("depthTextureMode", depthTextureMode);
    }

    // Editor-set fields
    bool orthographic = false;
    float orthographicSize = 5.0f;               // half the view's height, world units (orthographic)
    float fieldOfView = 60.0f;                   // vertical, degrees, 0 < fov < 180 (perspective)
    float nearClipPlane = 0.3f;                  // world units in front of the camera, > 0
    float farClipPlane = 1000.0f;                // > nearClipPlane
    float depth = 0.0f;                          // drawing order: lower first; equal depths in creation order
    unsigned cullingMask = Layers::kEverything;  // layers drawn: bit i = layer i
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::Black();
    Ref<RenderTexture> targetTexture;  // empty: the window
    DepthTextureMode depthTextureMode =
        DepthTextureMode::None;  // whether the window's renderer keeps a depth texture

    // The enabled cameras
    // The first enabled camera tagged "MainCamera" (creation order), or nullptr.
    static Camera* main();
    // allEnabled(): every enabled camera on an object active in the hierarchy, in creation order.

    // Image size
    int pixelWidth() const;  // targetTexture's width, else the screen's; at least 1
    int pixelHeight() const;
    float aspect() const;  // pixelWidth / pixelHeight

    // Matrices, for renderers. View space: x right, y up, z forward (depth in front of the camera).
    // The projection maps view space to OpenGL clip space (x, y, z in -1..1 after the divide, the
    // near plane at z = -1, w = view depth for perspective); in screen space this winds a
    // triangle's front face clockwise, so a GL renderer sets glFrontFace(GL_CW).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    ScreenScale screenScale() const;

    // Points. A screen point is (x, y) pixels plus z = depth in world units along the view.
    // WorldToScreenPoint of a point behind a perspective camera has a negative z (and x, y mirrored).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;   // inverse of the above
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;  // x, y in 0..1 across the image
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

    // Rays through a point of the image, starting on the near plane, pointing into the scene.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    // Draws this camera into its targetTexture now, as frame step 9 does (no-op without one).
    void Render();

    void Awake() override;

private:
    // View-space point of a viewport point at `depth` in front of the camera.
    glm::vec3 ViewportToView(const glm::vec2& viewport, float depth) const;
    glm::vec2 ViewToViewport(const glm::vec3& view) const;
    void ClampFields();  // out-of-range values warn and fall back to the defaults
};

}  // namespace engine
