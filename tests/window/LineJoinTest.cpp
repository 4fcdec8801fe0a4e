#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/render/Camera.h>
#include <engine/render/LineRenderer.h>
#include <engine/render/Material.h>
#include <engine/render/MeshFilter.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Texture2D.h>

#include "GameWindowFixture.h"

namespace {

// A straight line of many points, so that every point is a join between two segments in line:
// the outline must run straight past them, each point as wide as the segments either side.
struct JoinCase {
    const char* name;
    bool orthographic;
    bool onSurface;  // a quad right behind the line, as the draw surface is behind the brush
    glm::vec3 from, to;
};

const JoinCase kCases[] = {
    // The playground's view: a stroke lying on the draw surface far from the middle of a
    // perspective view, where the eye sees the line most at a slant.
    {"PerspectiveOnSurfaceOffCentre", false, true, {-2.6f, 5.0f, 0.0f}, {-0.2f, 1.5f, 0.0f}},
    {"PerspectiveRecedingOffCentre", false, false, {-2.7f, 5.0f, 0.0f}, {1.0f, 3.5f, 5.0f}},
    {"Orthographic", true, false, {-2.0f, 3.0f, 0.0f}, {2.0f, -2.0f, 0.0f}},
};

constexpr int kPoints = 12;
constexpr float kWidth = 0.65f;      // the brush's
constexpr float kTolerance = 2.0f;   // pixels: the edge pixels either side, half covered
constexpr float kBump = 1.0f;        // pixels a join may measure wider than its segments
constexpr float kWalkStep = 0.25f;   // pixels
constexpr float kLongestWalk = 150;  // pixels from the line's middle

bool IsInk(engine::Color32 c) {
    return c.g > 128 && c.r < 100 && c.b < 100;
}

class LineJoinTest : public GameWindowTest, public ::testing::WithParamInterface<JoinCase> {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        if (HasFatalFailure()) return;
        const JoinCase& c = GetParam();
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 0, -10});
        camera_ = &eye.AddComponent<engine::Camera>();
        camera_->orthographic = c.orthographic;
        camera_->backgroundColor = {0, 0, 0, 1};
        if (c.onSurface) {
            engine::GameObject& surface = engine::GameObject::Create("Surface");
            surface.transform().SetPosition({0, 2.5f, 0});
            surface.transform().SetLocalScale({6, 6, 1});
            surface.AddComponent<engine::MeshFilter>().mesh = engine::BuiltinMesh::Quad;
            surface.AddComponent<engine::MeshRenderer>().sharedMaterial = &grey_;
        }
        for (int i = 0; i < kPoints; ++i)
            points_.push_back(glm::mix(c.from, c.to, static_cast<float>(i) / (kPoints - 1)));
        auto& line = engine::GameObject::Create("Line").AddComponent<engine::LineRenderer>();
        line.startWidth = line.endWidth = kWidth;
        line.startColor = line.endColor = {0, 1, 0, 1};
        line.SetPositions(points_);
    }

    glm::vec2 OnScreen(const glm::vec3& p) const { return glm::vec2(camera_->WorldToScreenPoint(p)); }

    // The line's half width on screen at a point: its width offset along the camera's right axis.
    float HalfWidthAt(const glm::vec3& p) const {
        return glm::distance(OnScreen(p + camera_->transform().right() * (kWidth * 0.5f)), OnScreen(p));
    }

    // How far the ink reaches from `centre` along +normal and -normal, plus the pixel at the centre.
    float InkAcross(const engine::Texture2D& shot, glm::vec2 centre, glm::vec2 normal) const {
        float across = 1.0f;
        for (const float side : {1.0f, -1.0f}) {
            float t = kWalkStep;
            while (t < kLongestWalk) {
                const glm::vec2 at = centre + normal * (side * t);
                if (!IsInk(shot.GetPixel32(static_cast<int>(std::floor(at.x)),
                                           static_cast<int>(std::floor(at.y)))))
                    break;
                t += kWalkStep;
            }
            across += t - kWalkStep;
        }
        return across;
    }

    std::vector<glm::vec3> points_;
    engine::Camera* camera_ = nullptr;
    engine::Material grey_{engine::Color(0.3f, 0.3f, 0.3f, 1)};
};

void PrintTo(const JoinCase& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace

TEST_P(LineJoinTest, JoinsAreAsWideAsTheSegments) {
    Step();
    const std::unique_ptr<engine::Texture2D> shot = window().ReadPixels();
    ASSERT_NE(shot, nullptr);
    const glm::vec2 along = glm::normalize(OnScreen(points_.back()) - OnScreen(points_.front()));
    const glm::vec2 normal(-along.y, along.x);
    std::string report;
    const auto note = [&](const std::string& what, glm::vec2 at, float seen, const std::string& expected) {
        report += what + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                  "): " + std::to_string(seen) + " px wide, " + expected + "\n";
    };
    // Widths across the line in the middle of each segment, then at each join between two.
    std::vector<float> segments;
    for (int i = 0; i + 1 < kPoints; ++i) {
        const glm::vec2 middle = (OnScreen(points_[i]) + OnScreen(points_[i + 1])) * 0.5f;
        const float expected = HalfWidthAt(points_[i]) + HalfWidthAt(points_[i + 1]);
        segments.push_back(InkAcross(*shot, middle, normal));
        if (std::abs(segments.back() - expected) > kTolerance)
            note("segment", middle, segments.back(), "the line is " + std::to_string(expected));
    }
    for (int i = 1; i + 1 < kPoints; ++i) {
        const glm::vec2 at = OnScreen(points_[i]);
        const float seen = InkAcross(*shot, at, normal);
        const float expected = 2.0f * HalfWidthAt(points_[i]);
        const float besides = (segments[i - 1] + segments[i]) * 0.5f;
        if (std::abs(seen - expected) > kTolerance)
            note("join", at, seen, "the line is " + std::to_string(expected));
        if (seen > besides + kBump)
            note("join", at, seen, "the segments beside it " + std::to_string(besides));
    }
    EXPECT_EQ(report, "") << window().graphicsDescription();
}

INSTANTIATE_TEST_SUITE_P(Views, LineJoinTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
