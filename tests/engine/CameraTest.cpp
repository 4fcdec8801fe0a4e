/*
 * Checks how a camera maps between world points, screen pixels and clip space, which camera counts
 * as the main one, and how impossible field values in scene data are replaced. The geometry tests
 * set the screen size first, since pixel positions and the aspect ratio derive from it, then build
 * a camera with MakeCamera and compare points. The table of views puts the same checks through
 * perspective and orthographic cameras, straight and turned, so an error that cancels out in a
 * head-on view still shows.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

#include "EngineFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/start/EngineStart.h"

namespace {

using engine::Camera;
using engine::GameObject;

class CameraTest : public EngineTest {
protected:
    // Sets only the transform, so the camera's own fields keep their defaults until the test
    // changes them. Angles are in degrees.
    Camera& MakeCamera(const std::string& name, const glm::vec3& position, const glm::vec3& eulerDegrees) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.transform().SetLocalEulerAngles(eulerDegrees);
        return object.AddComponent<Camera>();
    }
};

// Compares each axis by itself, so the tolerance bounds the error per component and not the
// distance between the points.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct View {
    const char* what;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
};

// The last view turns 90 degrees about x, which swings forward from +z to -y; from y = 20 the test
// points at y = 0, -2 and 1 then lie at depths 20, 22 and 19, in front of the camera.
const View kViews[] = {
    {"perspective, looking along +z", false, {0, 0, -10}, {0, 0, 0}},
    {"perspective, turned and tilted", false, {3, 8, -2}, {30, -50, 10}},
    {"orthographic, looking along +z", true, {0, 0, -10}, {0, 0, 0}},
    {"orthographic, looking down", true, {1, 20, 4}, {90, 0, 0}},
};

}  // namespace

TEST_F(CameraTest, ScreenPointsRoundTripAndRaysPassThroughThem) {
    engine::Input::SetScreenSize({540, 960});
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 1, 6}};
    for (const View& v : kViews) {
        Camera& camera = MakeCamera(v.what, v.position, v.euler);
        camera.orthographic = v.orthographic;
        camera.orthographicSize = 6.0f;
        for (const glm::vec3& world : points) {
            // The z of a screen point is the depth in view space, not a 0 to 1 depth value. That
            // is what lets ScreenToWorldPoint undo the projection without further input.
            const glm::vec3 screen = camera.WorldToScreenPoint(world);
            const glm::vec3 view = camera.transform().InverseTransformPoint(world);
            EXPECT_NEAR(screen.z, view.z, 1e-4f) << v.what << ": z is the depth along the view";
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f, v.what);

            const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
            // The ray is made from x and y alone, so it knows no depth. Projecting the point onto
            // the direction gives the distance to the closest spot on the ray, and that spot
            // equals the point only if the ray passes through it; this needs a direction of unit
            // length.
            const float along = glm::dot(world - ray.origin, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 1e-3f, std::string(v.what) + ": the ray meets the point");
            EXPECT_NEAR(camera.transform().InverseTransformPoint(ray.origin).z, camera.nearClipPlane, 1e-4f)
                << v.what << ": rays start on the near plane";
        }
        // Half of 540 by 960, the one pixel position where both kinds of projection must look
        // straight ahead.
        const engine::Ray centre = camera.ScreenPointToRay({270, 480});
        ExpectNear(centre.direction, camera.transform().forward(), 1e-5f, v.what);
    }
}

TEST_F(CameraTest, ScreenAxesAndScaleFollowTheCamera) {
    engine::Input::SetScreenSize({200, 100});
    Camera& camera = MakeCamera("Ortho", {0, 0, -10}, {0, 0, 0});
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;  // 10 units high on 100 pixels
    ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {100, 50, 10}, 1e-4f, "centre");
    ExpectNear(camera.WorldToScreenPoint({-10, -5, 0}), {0, 0, 10}, 1e-4f, "bottom-left corner");
    // At 10 pixels per unit, 3 right and 2 up of the centre gives 100 + 30 and 50 + 20. The depth
    // is 5 - (-10) = 15 and does not affect x or y in an orthographic view.
    ExpectNear(camera.WorldToScreenPoint({3, 2, 5}), {130, 70, 15}, 1e-4f, "x right, y up");

    camera.orthographic = false;
    camera.fieldOfView = 90.0f;  // at depth 10 the view is 20 units high
    ExpectNear(camera.WorldToScreenPoint({0, 10, 0}), {100, 100, 10}, 1e-3f, "top edge at depth 10");
    // With 90 degrees the half height of the view equals the depth. At depth 20 a point 10 up is
    // halfway to the top edge, so y = 50 + 25 = 75.
    ExpectNear(camera.WorldToScreenPoint({0, 10, 10}), {100, 75, 20}, 1e-3f, "twice as far, half as high");
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, MatricesAgreeWithThePointFunctions) {
    engine::Input::SetScreenSize({540, 960});
    for (const View& v : kViews) {
        Camera& camera = MakeCamera(v.what, v.position, v.euler);
        camera.orthographic = v.orthographic;
        const glm::vec3 world(1, -2, 7);
        // The world-to-camera matrix applies first, then the projection. Dividing by w gives -1 to
        // 1, which the checks below map to the 0 to 1 of viewport points.
        const glm::vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(world, 1);
        const glm::vec3 viewport = camera.WorldToViewportPoint(world);
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f) << v.what;
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f) << v.what;
        // View space here looks along +z, so the near plane is at positive z. A projection built
        // for a camera looking along -z would fail this check.
        const glm::vec4 nearClip = camera.projectionMatrix() * glm::vec4(0, 0, camera.nearClipPlane, 1);
        EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f) << v.what << ": OpenGL depth range";
    }
}

TEST_F(CameraTest, AspectComesFromTheTargetTextureElseTheScreen) {
    engine::Input::SetScreenSize({540, 960});
    Camera& camera = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    // No target texture is set yet, so the ratio is the screen's, 0.5625; the 512 by 256 texture
    // then takes over and gives 2.
    EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 960.0f);
    engine::RenderTexture target(512, 256);
    camera.targetTexture = &target;
    EXPECT_EQ(camera.pixelWidth(), 512);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera("Drawing", {}, {});
    Camera& first = MakeCamera("First", {}, {});
    Camera& second = MakeCamera("Second", {}, {});
    first.gameObject().SetTag("MainCamera");
    second.gameObject().SetTag("MainCamera");
    // The untagged camera was created earlier and is enabled, yet it is passed over because the
    // tag decides.
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first) << "creation order, not the order of enabling";
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    EXPECT_EQ(Camera::allEnabled(), (std::vector<Camera*>{&untagged, &second}));
    world().DestroyImmediate(second.gameObject());
    // The first camera still sits on an inactive object and the remaining enabled one has no tag,
    // so there is no fallback.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ImpossibleFieldsFromDataAreReplacedWithAWarning) {
    // Scene data names components by class, so "Camera" must be registered before the scene is
    // loaded.
    engine::RegisterEngineComponents();
    engine::ConsoleCapture console;
    ASSERT_TRUE(world().LoadSceneFromText(R"({"objects": [{"name": "Cam", "tag": "MainCamera",
        "components": [{"class": "Camera", "fields": {"orthographic": true, "orthographicSize": 2.5,
        "fieldOfView": 0, "nearClipPlane": 1, "farClipPlane": 0.5, "cullingMask": 256, "clearFlags": 9,
        "backgroundColor": [0, 0, 0, 0]}}]}]})",
                                          "Cams.scene.json"));
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->orthographicSize, 2.5f);
    EXPECT_EQ(camera->cullingMask, 256u);
    EXPECT_EQ(camera->backgroundColor, engine::Color::Clear());
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_GT(camera->farClipPlane, camera->nearClipPlane);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    // One warning each for the field of view of 0, the far plane of 0.5 in front of the near plane
    // at 1, and the clear flags of 9. The culling mask and the fully transparent background are
    // legal and pass through unchanged.
    ASSERT_EQ(console.lines().size(), 3u);
    EXPECT_EQ(console.lines()[0].text,
              "Camera on Cam: fieldOfView 0 is out of range (degrees, above 0 and below 180); using 60");
}

// The size a renderer picks a level of detail by is the size WorldToScreenPoint draws at: a unit
// upright in the view, at the point, spans that many pixels; a point behind the near plane counts
// as on it rather than coming out huge or negative.
TEST_F(CameraTest, TheScreenScaleIsThePixelsAUnitSpansWhereItStands) {
    engine::Input::SetScreenSize({540, 960});
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 1, 26}};
    for (const View& v : kViews) {
        Camera& camera = MakeCamera(v.what, v.position, v.euler);
        camera.orthographic = v.orthographic;
        camera.orthographicSize = 6.0f;
        const engine::ScreenScale scale = camera.screenScale();
        for (const glm::vec3& world : points) {
            // The camera's own up keeps both ends of the unit at one depth. In the tilted view the
            // world's up would lean towards or away from the camera and span a different number of
            // pixels.
            const glm::vec3 up = camera.transform().rotation() * glm::vec3(0, 1, 0);
            const float spans = camera.WorldToScreenPoint(world + 0.5f * up).y -
                                camera.WorldToScreenPoint(world - 0.5f * up).y;
            // The tolerance scales with the span. For the orthographic views 12 units fill 960
            // pixels, so the span is 80 at whatever depth.
            EXPECT_NEAR(scale.PixelsPerUnitAt(world), spans, 1e-3f * spans) << v.what;
        }
    }
    Camera& camera = MakeCamera("near", {0, 0, 0}, {0, 0, 0});
    const engine::ScreenScale scale = camera.screenScale();
    const float atNear = scale.PixelsPerUnitAt({0, 0, camera.nearClipPlane});
    // Exact equality is meant: both points are treated as standing on the near plane, so the same
    // depth goes into the same sum.
    EXPECT_EQ(scale.PixelsPerUnitAt({0, 0, -5}), atNear) << "behind the camera";
    EXPECT_EQ(scale.PixelsPerUnitAt({0, 0, 0}), atNear) << "at the eye";
    EXPECT_GT(atNear, scale.PixelsPerUnitAt({0, 0, 1}));
}
