/*
 * Draws LineRenderer lines into small render textures and checks, pixel by pixel, where they land
 * and in what colour. The fixture keeps one orthographic camera over one target; a test adds lines
 * to the world, then either renders the camera directly or installs the render step and steps the
 * world, and reads the target back. The render step may reuse the last frame's picture, so its
 * result is also held against a whole redraw. Lines stay in the world once made, so a test that
 * draws several cases has to switch off or destroy the earlier ones before it goes on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Rendering.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::LineRenderer;
using engine::RenderTexture;

// An orthographic camera over a 64 x 64 target in which world (x, y) is exactly pixel (x, y):
// pixel (i, j) covers world [i, i + 1) x [j, j + 1).
class RasterTest : public EngineTest {
protected:
    // Half the view height is 32 and the camera sits at (32, 32), so the view spans 0 to 64 both
    // ways over 64 pixels: one unit a pixel. At z = -10 it looks at lines lying in the plane z =
    // 0. The clear background has alpha 0, which Covered relies on.
    RasterTest() : target(64, 64) {
        GameObject& object = GameObject::Create("DrawingCamera");
        object.transform().SetPosition({32, 32, -10});
        camera = &object.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 32.0f;
        camera->backgroundColor = Color::Clear();
        camera->targetTexture = &target;
    }

    // Makes a new object for each call, and that object takes part in later renders until it is
    // disabled or destroyed. Both ends get the same width and colour; a test that wants a taper or
    // a blend changes one end on the returned line.
    LineRenderer& Line(std::vector<glm::vec3> points, float width, Color color = Color::White(),
                       int layer = 0) {
        GameObject& object = GameObject::Create("Line");
        object.SetLayer(layer);
        LineRenderer& line = object.AddComponent<LineRenderer>();
        line.SetPositions(points);
        line.startWidth = line.endWidth = width;
        line.startColor = line.endColor = color;
        return line;
    }

    // Goes by alpha alone, so it tells lines from background only while the background's alpha is
    // 0 and the line's is not.
    bool Covered(int x, int y) const { return target.GetPixel32(x, y).a != 0; }

    // The first and last covered column of a row, or {-1, -1}.
    std::pair<int, int> Span(int y) const {
        // Looks at the outer ends only: a row with a gap in the middle gives the same pair as a
        // full one. Where gaps matter, CoveredCount has to be checked as well.
        int first = -1, last = -1;
        for (int x = 0; x < target.width(); ++x)
            if (Covered(x, y)) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }

    int CoveredCount() const {
        int n = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                n += Covered(x, y);
        return n;
    }

    RenderTexture target;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(RasterTest, ThickHorizontalLineCoversTheRowsWithinHalfItsWidthAndEndsRound) {
    // Half the width is 3, so a pixel is covered when its centre lies within 3 of the segment. Row
    // 16 has its centre at 16.5, 3.75 away, and row 23 at 23.5, 3.25 away; both stay empty.
    Line({{10, 20.25f, 0}, {50, 20.25f, 0}}, 6.0f, Color(1, 0.5f, 0, 1));
    camera->Render();
    // Row centres y + 0.5 within 3 of 20.25: rows 17 to 22.
    const std::pair<int, int> none{-1, -1};
    EXPECT_EQ(Span(16), none);
    EXPECT_EQ(Span(23), none);
    // Round ends: rows near the middle reach almost 3 beyond each end point, the outer ones less.
    struct Row {
        int y, first, last;
    };
    // Row 17, with its centre at 17.5, is 2.75 from the line, which leaves sqrt(9 - 7.5625), about
    // 1.2, beyond each end point. The line so runs from 8.8 to 51.2, and the column centres inside
    // are 9.5 to 50.5: columns 9 to 50.
    const Row rows[] = {{17, 9, 50}, {18, 8, 51}, {19, 7, 52}, {20, 7, 52}, {21, 7, 52}, {22, 8, 51}};
    int inRows = 0;
    for (const Row& r : rows) {
        EXPECT_EQ(Span(r.y), std::pair(r.first, r.last)) << "row " << r.y;
        // A green of 0.5 is 127.5 of 255 and has to round up to 128.
        EXPECT_EQ(target.GetPixel32(30, r.y), (Color32{255, 128, 0, 255})) << "row " << r.y;
        inRows += r.last - r.first + 1;
    }
    // The rows add up to 42 + 44 + 3 * 46 + 44 = 268 pixels. A gap inside a row, which Span does
    // not see, would make the count smaller, and a stray pixel elsewhere would make it larger.
    EXPECT_EQ(CoveredCount(), inRows) << "nothing outside these rows, no gaps inside";
}

// A line of one colour and width is filled as the union of its capsules, row by row; drawn one
// segment at a time instead, as separate lines, it must set exactly the same pixels: rows that cross
// it twice (a ring, a V), ends beyond the target's edges, steps far shorter than a pixel, widths
// from hairline to wider than the steps.
TEST_F(RasterTest, ALineSetsThePixelsOfItsSegmentsDrawnOneByOne) {
    // Gives n + 1 points, the last one back at the start, so the ring closes. With radius 20 and n
    // = 40 the steps are about 3.1 pixels long, shorter than the width of 6 drawn over them.
    const auto ring = [](float cx, float cy, float r, int n) {
        std::vector<glm::vec3> points;
        for (int i = 0; i <= n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            points.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0});
        }
        return points;
    };
    // 151 points from (12, 30) to (42, 40.5), each step about 0.21 pixels long, so at width 12 a
    // great many capsules overlap on one pixel.
    std::vector<glm::vec3> fine;
    for (int i = 0; i <= 150; ++i)
        fine.push_back({12.0f + 0.2f * static_cast<float>(i), 30.0f + 0.07f * static_cast<float>(i), 0});
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        float width;
    };
    const Case cases[] = {
        {"a ring", ring(32, 32, 20, 40), 6.0f},
        {"a V", {{8, 56, 0}, {20, 40, 0}, {32, 8, 0}, {44, 40, 0}, {56, 56, 0}}, 9.0f},
        {"beyond the edges", {{-10, 20, 0}, {30, 70, 0}, {75, 10, 0}, {30, -8, 0}}, 7.5f},
        {"steps of a fifth of a pixel", fine, 12.0f},
        {"a hairline ring", ring(30, 34, 12.3f, 25), 1.0f},
    };
    for (const Case& c : cases) {
        LineRenderer& whole = Line(c.points, c.width, Color(0.2f, 0.6f, 1, 1));
        target.Clear(Color::Clear());
        camera->Render();
        // Copies the bytes out, because the next render writes into the same target.
        const auto pixels = [this] {
            const auto raw = target.rawData();
            return std::vector<std::uint8_t>(raw.begin(), raw.end());
        };
        const std::vector<std::uint8_t> asOne = pixels();
        // The whole line has to be off before the pieces are drawn, or it would fill in for pixels
        // the pieces leave out.
        whole.SetEnabled(false);
        std::vector<LineRenderer*> pieces;
        for (std::size_t i = 1; i < c.points.size(); ++i)
            pieces.push_back(&Line({c.points[i - 1], c.points[i]}, c.width, Color(0.2f, 0.6f, 1, 1)));
        camera->Render();
        EXPECT_TRUE(pixels() == asOne) << c.what;
        // Two empty pictures would be equal as well; this rules that out.
        EXPECT_GT(CoveredCount(), 0) << c.what;
        // The pieces would otherwise show up in the next case's picture of its whole line.
        for (LineRenderer* piece : pieces)
            piece->SetEnabled(false);
    }
}

TEST_F(RasterTest, CornersOfAPolylineAreRound) {
    // The width of 8 gives a radius of 4 about the corner at (30, 10). The centre of pixel (32, 7)
    // is 2.5 away on both axes, about 3.5 in all; that of (33, 6) is 3.5 on both, about 4.9.
    Line({{10, 10, 0}, {30, 10, 0}, {30, 40, 0}}, 8.0f);
    camera->Render();
    EXPECT_TRUE(Covered(32, 7)) << "3.5 from the corner point";
    EXPECT_FALSE(Covered(33, 6)) << "4.9 from the corner point: inside a mitred corner, outside a round one";
    // The centre is at x = 33.5, 3.5 from the upright segment at x = 30.
    EXPECT_TRUE(Covered(33, 25)) << "along the second segment";
    EXPECT_FALSE(Covered(20, 20)) << "inside the bend";
}

TEST_F(RasterTest, OnlyLinesOnTheCullingLayersAreDrawn) {
    Line({{5, 10, 0}, {60, 10, 0}}, 4.0f, Color::Red(), 0);
    Line({{5, 40, 0}, {60, 40, 0}}, 4.0f, Color::Green(), 8);
    // The mask holds layer 8 alone, so the line on layer 0 drops out although it lies in full
    // view.
    camera->cullingMask = engine::Layers::Mask(8);
    camera->Render();
    EXPECT_FALSE(Covered(30, 10));
    EXPECT_EQ(target.GetPixel(30, 40), Color::Green());
}

TEST_F(RasterTest, BackgroundIsClearedToTheBackgroundColourUnlessTheFlagsKeepIt) {
    // Filling the target with red first shows whether the camera clears it: leftover red would
    // turn up at (0, 63).
    target.Clear(Color::Red());
    LineRenderer& line = Line({{5, 10, 0}, {60, 10, 0}}, 4.0f, Color(1, 1, 1, 0.5f));
    camera->Render();
    EXPECT_EQ(target.GetPixel32(0, 63), (Color32{0, 0, 0, 0})) << "transparent black";
    EXPECT_EQ(target.GetPixel32(30, 10), (Color32{255, 255, 255, 128}))
        << "the line's colour as it is, not blended";

    // With the line off and no clearing, nothing may write to the target, so even a pixel on the
    // line's former path keeps its red.
    line.SetEnabled(false);
    camera->clearFlags = engine::CameraClearFlags::Nothing;
    target.Clear(Color::Red());
    camera->Render();
    EXPECT_EQ(target.GetPixel(30, 10), Color::Red());
}

TEST_F(RasterTest, NarrowerWithDistanceUnderAPerspectiveCamera) {
    RenderTexture square(100, 100);
    GameObject& object = GameObject::Create("Eye");
    Camera& eye = object.AddComponent<Camera>();
    eye.fieldOfView = 90.0f;  // 100 pixels span 2 x depth: 5 pixels a unit at depth 10
    eye.targetTexture = &square;
    eye.backgroundColor = Color::Clear();
    // Layer 3 keeps this camera to the two lines made for it.
    eye.cullingMask = engine::Layers::Mask(3);
    Line({{-5, 0, 10}, {5, 0, 10}}, 2.1f, Color::White(), 3);   // 10.5 pixels wide
    Line({{12, 4, 20}, {20, 4, 20}}, 2.1f, Color::White(), 3);  // 5.25 pixels wide, on row 60 from column 80
    eye.Render();
    auto rows = [&](int x) {
        int n = 0;
        for (int y = 0; y < 100; ++y)
            n += square.GetPixel32(x, y).a != 0;
        return n;
    };
    // Half of 10.5 is 5.25, so the centres from 45.5 to 54.5 about row 50 count, which is 10. The
    // farther line starts at column 80 and does not reach column 50; the nearer one ends near
    // column 80 and does not reach column 90.
    EXPECT_EQ(rows(50), 10);
    EXPECT_EQ(rows(90), 6);  // centres 57.5 .. 62.5 within 2.625 of 60
}

TEST_F(RasterTest, PartsBehindThePerspectiveCameraAreCutAway) {
    RenderTexture square(100, 100);
    GameObject& object = GameObject::Create("Eye");
    Camera& eye = object.AddComponent<Camera>();
    eye.fieldOfView = 90.0f;
    eye.targetTexture = &square;
    eye.backgroundColor = Color::Clear();
    // Enters the view from the left and ends at x = 5 / 15 of the half width right of centre.
    Line({{-5, 0, -5}, {5, 0, 15}}, 0.2f);
    eye.Render();
    // Along this segment x = z / 2 - 2.5, so a point at depth z lands on column 75 - 125 / z. That
    // comes in from the far left as z grows from 0 and ends at about 66.7 for z = 15: column 60 is
    // on the line, column 80 beyond its end.
    EXPECT_NE(square.GetPixel32(60, 50).a, 0);
    EXPECT_EQ(square.GetPixel32(80, 50).a, 0);
    // Dividing by the negative depth gives -5 / -5 = 1, the right edge of the view. The segment
    // has to be cut in front of the camera before it is projected, or it would run to this side.
    EXPECT_EQ(square.GetPixel32(99, 50).a, 0) << "the point behind the camera would project here";
}

TEST_F(RasterTest, LocalPointsFollowTheTransform) {
    LineRenderer& line = Line({{0, 0, 0}, {10, 0, 0}}, 2.0f);
    // The points now count from the object, which moves them to (20, 30.5) and (30, 30.5). With a
    // radius of 1 the row through the middle runs from 19 to 31: columns 19 to 30.
    line.useWorldSpace = false;
    line.transform().SetPosition({20, 30.5f, 0});
    camera->Render();
    EXPECT_EQ(Span(30), std::pair(19, 30));
}

TEST_F(RasterTest, ColourAndWidthRunFromStartToEnd) {
    LineRenderer& line = Line({{10, 32, 0}, {54, 32, 0}}, 2.0f);
    line.startColor = Color::Red();
    line.endColor = Color(0, 0, 1, 1);
    line.endWidth = 10.0f;
    camera->Render();
    EXPECT_EQ(target.GetPixel32(9, 32), (Color32{255, 0, 0, 255})) << "before the first point";
    // The centre of column 32 is 22.5 along a length of 44, just past half, so blue is slightly
    // ahead of red; the tolerance of 6 leaves room for that.
    const Color32 middle = target.GetPixel32(32, 32);
    EXPECT_EQ(middle.r + middle.b, 255) << "a blend of the two";
    EXPECT_NEAR(middle.r, middle.b, 6) << "about halfway";
    EXPECT_EQ(target.GetPixel32(55, 32), (Color32{0, 0, 255, 255})) << "beyond the last point";
    // Both pixels have their centre 3.5 above the line. Near the start the width is about 2.5, a
    // radius of 1.2; near the end it is about 9.7, a radius of 4.9.
    EXPECT_FALSE(Covered(12, 35));
    EXPECT_TRUE(Covered(52, 35));
}

TEST_F(RasterTest, TheRenderStepDrawsTargetCamerasLowestDepthFirst) {
    engine::InstallRendering(world());
    // Installing a second time has to be harmless: the pictures below must come out right after
    // both calls.
    engine::InstallRendering(world());
    Line({{5, 10, 0}, {60, 10, 0}}, 4.0f, Color::Green());
    GameObject& other = GameObject::Create("Late");
    Camera& late = other.AddComponent<Camera>();
    late.targetTexture = &target;
    late.backgroundColor = Color::Red();
    // With an empty mask this camera draws no line; all it does to the shared target is clear it
    // to red.
    late.cullingMask = 0;
    late.depth = 1.0f;  // drawn after the drawing camera, so its clear wins
    Step();
    EXPECT_EQ(target.GetPixel(30, 10), Color::Red());
    late.depth = -1.0f;
    Step();
    // Now the red clear comes first and the drawing camera clears over it and draws its line, so
    // red is left neither on the line nor beside it.
    EXPECT_EQ(target.GetPixel(30, 10), Color::Green());
    EXPECT_EQ(target.GetPixel(30, 40), Color::Clear());
}

// The render step redraws only what changed since the camera's last frame. Whatever changed, the
// picture after each frame must be the one a whole redraw gives (Camera::Render into a second
// texture that starts from the same picture, as a camera that keeps its colours needs).
TEST_F(RasterTest, EachFramesPictureIsTheOneAWholeRedrawGives) {
    engine::InstallRendering(world());
    using Edit = std::function<void(std::vector<LineRenderer*>&)>;
    // Reads the points the line has when the frame comes and sets them again with more at the end,
    // so edits in a row build on one another. The captures are copies because the edit runs long
    // after this call has returned.
    const auto grow = [](std::size_t line, std::vector<glm::vec3> points) {
        return Edit([=](std::vector<LineRenderer*>& lines) {
            std::vector<glm::vec3> all = lines[line]->GetPositions();
            all.insert(all.end(), points.begin(), points.end());
            lines[line]->SetPositions(all);
        });
    };
    // A frame without a change has to keep the right picture too.
    const Edit nothing = [](std::vector<LineRenderer*>&) {};
    struct Case {
        const char* what;
        std::vector<Color> colours;  // one line each, a stroke across the middle
        std::vector<Edit> frames;    // what changes before each frame
    };
    const Color blue(0.2f, 0.6f, 1, 1);
    const Case cases[] = {
        {"a stroke gaining a point a frame",
         {blue},
         {grow(0, {{30, 40, 0}}), grow(0, {{34, 44, 0}}), nothing, grow(0, {{40, 30, 0}})}},
        {"a stroke begun from no point, several points a frame",
         {blue},
         {[](std::vector<LineRenderer*>& l) { l[0]->SetPositionCount(0); }, grow(0, {{5, 5, 0}}),
          grow(0, {{9, 9, 0}, {12, 20, 0}, {20, 22, 0}}), grow(0, {{21, 40, 0}})}},
        {"a stroke emptied and begun again elsewhere",
         {blue},
         {grow(0, {{40, 40, 0}}),
          [](std::vector<LineRenderer*>& l) {
              // Fewer points than the frame before, in another place: pixels of the old stroke
              // have to go, not just new ones be added.
              l[0]->SetPositions(std::vector<glm::vec3>{{50, 5, 0}});
          },
          grow(0, {{55, 20, 0}})}},
        {"a stroke of one colour growing under a later one of the same colour",
         {blue, blue},
         {grow(0, {{32, 60, 0}}), grow(1, {{10, 10, 0}})}},
        {"a stroke growing under a later one of another colour",
         {blue, Color::Red()},
         {grow(0, {{32, 60, 0}}), grow(0, {{32, 2, 0}})}},
        {"a stroke growing over an earlier one of another colour",
         {Color::Red(), blue},
         {grow(1, {{32, 60, 0}}), grow(1, {{32, 2, 0}})}},
        {"a tapering stroke growing",
         {blue},
         {[](std::vector<LineRenderer*>& l) { l[0]->endWidth = 1.0f; }, grow(0, {{30, 50, 0}}),
          grow(0, {{20, 55, 0}})}},
        {"a stroke blending two colours growing",
         {blue},
         {[](std::vector<LineRenderer*>& l) { l[0]->endColor = Color::Green(); }, grow(0, {{30, 50, 0}}),
          grow(0, {{20, 55, 0}})}},
        {"the width changing",
         {blue},
         {grow(0, {{30, 50, 0}}), [](std::vector<LineRenderer*>& l) { l[0]->widthMultiplier = 0.5f; }}},
        {"the camera moving while the stroke grows",
         {blue},
         {grow(0, {{30, 50, 0}}),
          [this](std::vector<LineRenderer*>&) {
              // Moves the view by (-2, 1), so pixels kept from the last frame would be in the
              // wrong place although the points are as they were.
              camera->transform().SetPosition({30, 33, -10});
          },
          grow(0, {{20, 55, 0}})}},
        {"the background changing", {blue}, {[this](std::vector<LineRenderer*>&) {
             // Changes the pixels no line covers, while the line itself stays the same.
             camera->backgroundColor = Color::Green();
         }}},
        {"a camera that keeps its colours, the stroke growing",
         {blue},
         {[this](std::vector<LineRenderer*>&) { camera->clearFlags = engine::CameraClearFlags::Nothing; },
          grow(0, {{30, 50, 0}}), nothing, grow(0, {{20, 55, 0}})}},
        {"someone else drawing into the target between frames",
         {blue},
         {grow(0, {{30, 50, 0}}), [this](std::vector<LineRenderer*>&) { target.Clear(Color::Red()); },
          grow(0, {{20, 55, 0}})}},
        {"a line switched off, then on again grown",
         {blue, Color::Red()},
         {[](std::vector<LineRenderer*>& l) { l[1]->SetEnabled(false); },
          [](std::vector<LineRenderer*>& l) {
              // Two changes before one frame: the line comes back, and its second point has moved
              // from (56, 29) to (50, 50).
              l[1]->SetEnabled(true);
              l[1]->SetPosition(1, {50, 50, 0});
          }}},
        {"a line moved out of the culling layers", {blue, Color::Red()}, {[](std::vector<LineRenderer*>& l) {
             l[1]->gameObject().SetLayer(8);
         }}},
        {"local points of a moving object, growing",
         {blue},
         {[](std::vector<LineRenderer*>& l) { l[0]->useWorldSpace = false; }, grow(0, {{30, 50, 0}}),
          [](std::vector<LineRenderer*>& l) {
              // The stored points stay the same while their place in the world shifts by (3, -4),
              // so comparing points alone would not show the change.
              l[0]->transform().SetPosition({3, -4, 0});
          },
          grow(0, {{20, 55, 0}})}},
        {"a point too far for the length to add up",
         {blue},
         {grow(0, {{30, 50, 0}}), grow(0, {{3e38f, 50, 0}, {-3e38f, 40, 0}})}},
    };
    RenderTexture whole(64, 64);
    for (const Case& c : cases) {
        // Some cases move the camera or change its background or flags, so each case starts by
        // setting them back.
        camera->transform().SetPosition({32, 32, -10});
        camera->backgroundColor = Color::Clear();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        std::vector<LineRenderer*> lines;
        // Line k lies 9 higher than the one before it: the first runs from (8, 12) to (56, 20),
        // the second from (8, 21) to (56, 29). They are 5 wide and so start out apart.
        for (std::size_t k = 0; k < c.colours.size(); ++k)
            lines.push_back(&Line({{8, 12.0f + 9.0f * k, 0}, {56, 20.0f + 9.0f * k, 0}}, 5.0f, c.colours[k]));
        // Draws the starting picture, so that the first edit meets a frame the render step can
        // build on.
        Step();
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            c.frames[frame](lines);
            // Copied after the edit and before the step: an edit may itself write to the target,
            // as the one that clears it to red does, and a camera that does not clear draws on top
            // of whatever is there.
            const auto& drawn = target.rawData();
            std::copy(drawn.begin(), drawn.end(), whole.pixels().begin());
            Step();
            // The same camera draws the same scene whole into the second texture. Its own target
            // has to be back in place before the next step.
            camera->targetTexture = &whole;
            camera->Render();
            camera->targetTexture = &target;
            // Stops at the first difference, since later frames build on this picture.
            ASSERT_TRUE(std::equal(target.rawData().begin(), target.rawData().end(), whole.rawData().begin(),
                                   whole.rawData().end()))
                << c.what << ", frame " << frame;
        }
        // Destroyed at once, so the next case's first step finds its own lines and no others.
        for (LineRenderer* line : lines)
            world().DestroyImmediate(line->gameObject());
    }
}

// A picture nothing changed in keeps its pixels and its version, so a window's copy of it is not
// sent again; a stroke that grows changes it every frame.
TEST_F(RasterTest, APictureIsDrawnAgainOnlyWhenSomethingInItChanged) {
    engine::InstallRendering(world());
    LineRenderer& line = Line({{8, 12, 0}, {56, 20, 0}}, 5.0f);
    Step();
    const auto drawn = target.version();
    Steps(3);
    EXPECT_EQ(target.version(), drawn) << "nothing changed";
    // The first two points stay and a third is added, so the stroke grows as it does when someone
    // draws.
    line.SetPositions(std::vector<glm::vec3>{{8, 12, 0}, {56, 20, 0}, {40, 50, 0}});
    Step();
    EXPECT_GT(target.version(), drawn) << "the stroke grew";
    // The pixel's centre is about 0.8 from the new segment, well within its half width of 2.5.
    EXPECT_TRUE(Covered(41, 45));
    const auto grown = target.version();
    line.SetEnabled(false);
    Step();
    // Taking the last line away is a change as well: the version has to rise even though the new
    // picture is empty.
    EXPECT_GT(target.version(), grown) << "the stroke went";
    EXPECT_EQ(CoveredCount(), 0);
}

TEST_F(RasterTest, OneColourLinesCoverTheSamePixelsAsBlendedOnes) {
    // One width and one colour take a faster path than a blend; both must follow the same rule.
    std::uint32_t state = 99;
    // A small generator with a fixed start, so the 40 trials are the same in every run. The state
    // wraps at 32 bits; its upper 24 bits, which a float holds exactly, divided by 2^24 give a
    // share from 0 to just below 1.
    auto random = [&state](float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<glm::vec3> points;
        // Coordinates from -10 to 74 let ends fall up to 10 outside the target on each side.
        for (int i = 0; i < 5; ++i)
            points.emplace_back(random(-10, 74), random(-10, 74), 0.0f);
        const float width = random(0.3f, 14.0f);
        LineRenderer& line = Line(points, width);
        camera->Render();
        const std::vector<std::uint8_t> plain(target.rawData().begin(), target.rawData().end());
        // The ends now differ in alpha, which calls for the blend, while the lowest alpha is still
        // far above 0, so Covered goes on telling line from background.
        line.endColor = Color(1, 1, 1, 0.99f);
        camera->Render();
        // Four bytes a pixel, row by row, with alpha last: pixel (3, 2) has its alpha at (2 * 64 +
        // 3) * 4 + 3 = 527.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(plain[(y * 64 + x) * 4 + 3] != 0, Covered(x, y))
                    << "trial " << trial << " width " << width << " pixel (" << x << ", " << y << ")";
        // A line left behind would cover pixels in the next trial's two pictures.
        world().DestroyImmediate(line.gameObject());
    }
}

TEST_F(RasterTest, FarAndUnusablePointsAreHandled) {
    const float nan = std::nanf("");
    Line({{-1e6f, 5, 0}, {1e6f, 5, 0}}, 2.0f);              // ends far outside: drawn where it crosses
    Line({{nan, 40, 0}, {30, 40, 0}, {30, nan, 0}}, 2.0f);  // unusable points: those segments are left out
    Line({{-1e30f, 20, 0}, {1e30f, 20, 0}}, 1e30f);         // beyond float arithmetic: must not crash
    camera->Render();
    // The first line has a radius of 1 about y = 5: the centres of rows 4 and 5 are 0.5 away, that
    // of row 6 is 1.5. Row 6 staying empty also shows that the line of width 1e30 has not flooded
    // the picture.
    for (int x : {0, 31, 63}) {
        EXPECT_TRUE(Covered(x, 4)) << x;
        EXPECT_TRUE(Covered(x, 5)) << x;
        EXPECT_FALSE(Covered(x, 6)) << x;
    }
    // Both segments of the second line have one unusable end, so even the good point they share,
    // (30, 40), leaves no dot.
    EXPECT_FALSE(Covered(30, 40));
    EXPECT_FALSE(Covered(30, 45));
}
