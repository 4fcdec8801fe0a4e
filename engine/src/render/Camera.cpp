/*
 * Turns a camera's fields and its transform's pose into view and projection matrices, and maps
 * points between world, view, viewport and screen space. The mappings rest on one pair of opposite
 * conversions between view and viewport, which share the same half extents, so a point sent one
 * way comes back the other. Nothing is cached: each call reads the fields, the pose and the pixel
 * size as they are then. Awake replaces unusable field values, and the conversions themselves
 * check none.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "core/EnabledList.h"
#include "data/NumberText.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "render/LineRasterizer.h"

namespace engine {

template class ListedWhileEnabled<Camera>;

namespace {

bool Finite(float v) {
    return std::isfinite(v);
}

// Half the view's height at depth 1 (perspective) or at any depth (orthographic).
float HalfHeightScale(const Camera& c) {
    // A field of view of 90 degrees gives tan(45°) = 1: at depth 10 the view reaches 10 units up
    // and 10 down.
    return c.orthographic ? c.orthographicSize : std::tan(glm::radians(c.fieldOfView) * 0.5f);
}

}  // namespace

Camera* Camera::main() {
    return FirstEnabled([](const Camera& c) { return c.gameObject().CompareTag("MainCamera"); });
}

void Camera::Awake() {
    ClampFields();
}
void Camera::ClampFields() {
    // The fallbacks come from a default-constructed camera, so they follow the class's own initial
    // values.
    const Camera defaults;
    auto replace = [&](const char* field, float& value, float fallback, const char* rule) {
        Console::LogWarning("Camera on " + gameObject().Path() + ": " + field + " " + NumberText(value) +
                            " is out of range (" + rule + "); using " + NumberText(fallback));
        value = fallback;
    };
    // NaN fails every ordered comparison, so the range tests alone would let it through.
    if (!Finite(orthographicSize) || orthographicSize <= 0.0f)
        replace("orthographicSize", orthographicSize, defaults.orthographicSize, "must be above 0");
    if (!Finite(fieldOfView) || fieldOfView <= 0.0f || fieldOfView >= 180.0f)
        replace("fieldOfView", fieldOfView, defaults.fieldOfView, "degrees, above 0 and below 180");
    if (!Finite(nearClipPlane) || nearClipPlane <= 0.0f)
        replace("nearClipPlane", nearClipPlane, defaults.nearClipPlane, "must be above 0");
    // Must come after the near plane's check, since it compares with the value kept there.
    // Doubling keeps far beyond a large near: 2000 gives at least 4000.
    if (!Finite(farClipPlane) || farClipPlane <= nearClipPlane)
        replace("farClipPlane", farClipPlane, std::max(defaults.farClipPlane, nearClipPlane * 2.0f),
                "must be beyond nearClipPlane");
    const int flags = static_cast<int>(clearFlags);
    if (flags < 0 || flags > static_cast<int>(CameraClearFlags::Nothing)) {
        Console::LogWarning("Camera on " + gameObject().Path() + ": clearFlags " + std::to_string(flags) +
                            " is not one of 0 (SolidColor), 1 (Skybox), 2 (Depth), 3 (Nothing); using 0");
        clearFlags = CameraClearFlags::SolidColor;
    }
    const int mode = static_cast<int>(depthTextureMode);
    if (mode < 0 || mode > static_cast<int>(DepthTextureMode::Depth)) {
        Console::LogWarning("Camera on " + gameObject().Path() + ": depthTextureMode " +
                            std::to_string(mode) + " is not 0 (None) or 1 (Depth); using 0");
        depthTextureMode = DepthTextureMode::None;
    }
}

int Camera::pixelWidth() const {
    const RenderTexture* target = targetTexture.Get();
    // At least 1, so that a zero-sized screen can't make aspect() or the screen conversions divide
    // by zero.
    return std::max(target ? target->width() : Input::screenSize().x, 1);
}

int Camera::pixelHeight() const {
    const RenderTexture* target = targetTexture.Get();
    return std::max(target ? target->height() : Input::screenSize().y, 1);
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // The conjugate inverts only a unit quaternion. The transform's scale is left out, so view
    // depth stays in world units: from (0, 0, -10), unrotated, the world origin lies at depth 10.
    const glm::mat4 unrotate = glm::mat4_cast(glm::conjugate(transform().rotation()));
    return glm::translate(unrotate, -transform().position());
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

ScreenScale Camera::screenScale() const {
    const glm::mat4 view = worldToCameraMatrix();
    ScreenScale scale;
    // This row dotted with (point, 1) is the point's view depth, without transforming the other
    // axes.
    scale.depthRow = glm::row(view, 2);
    // With 1080 pixels and an orthographic size of 5, this is 540 / 5 = 108 pixels per unit.
    scale.pixelsAtUnitDepth = 0.5f * static_cast<float>(pixelHeight()) / HalfHeightScale(*this);
    scale.orthographic = orthographic;
    scale.nearest = nearClipPlane;
    return scale;
}

float ScreenScale::PixelsPerUnitAt(const glm::vec3& point) const {
    if (orthographic) return pixelsAtUnitDepth;
    // Points nearer than the near plane, or behind the camera, count as lying on it, which keeps
    // the divisor positive.
    return pixelsAtUnitDepth / std::max(glm::dot(depthRow, glm::vec4(point, 1.0f)), nearest);
}

glm::vec2 Camera::ViewToViewport(const glm::vec3& view) const {
    // In perspective the result is meaningful only for positive view.z: zero divides by zero, and
    // a negative depth mirrors the point through the centre.
    const float halfHeight = HalfHeightScale(*this) * (orthographic ? 1.0f : view.z);
    const float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * view.x / halfWidth, 0.5f + 0.5f * view.y / halfHeight};
}

glm::vec3 Camera::ViewportToView(const glm::vec2& viewport, float depth) const {
    // Depth is measured along the camera's forward axis, not along the slanted line to the point.
    const float halfHeight = HalfHeightScale(*this) * (orthographic ? 1.0f : depth);
    const float halfWidth = halfHeight * aspect();
    return {(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, depth};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 view = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    // z carries the view depth in world units, not a clip-space depth, which is what
    // ViewportToWorldPoint expects back.
    return {ViewToViewport(view), view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec3 view = ViewportToView({viewport.x, viewport.y}, viewport.z);
    return transform().position() + transform().rotation() * view;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint({screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z});
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 onNear = ViewportToView(viewport, nearClipPlane);
    // In perspective the offset from the camera to the near-plane point is also the ray's
    // direction, not of unit length here. Orthographic rays all run parallel to forward and differ
    // only in origin.
    const glm::vec3 direction = orthographic ? glm::vec3(0, 0, 1) : onNear;
    const glm::quat rotation = transform().rotation();
    return Ray(transform().position() + rotation * onNear, rotation * direction);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay({screen.x / pixelWidth(), screen.y / pixelHeight()});
}

void Camera::Render() {
    // A camera without a target texture draws nothing here.
    if (targetTexture) RasterizeCamera(*this);
}

}  // namespace engine
