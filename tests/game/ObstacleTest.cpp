/*
 * Checks how an arrow obstacle answers drawn letters and how breakable glass behaves, by running a
 * world through short spans of time. Obstacle builds a configured obstacle at a given z and runs
 * one step; a test then reports a letter through Recognise or a failed drawing through capture,
 * advances with Run, and looks at the frame's material, useCount and the arrows below the points.
 * Checks on both sides of a limit, such as 0.45 and 0.55 seconds, pin down how long a flash lasts.
 */
#include <string>

#include <engine/core/World.h>

#include "Global/Gates/BreakableGate.h"
#include "Global/Obstacles/ArrowTriggerObstacle.h"
#include "game/GateFixture.h"

namespace gate_tests {
namespace {

// An arrow obstacle asking for V with its frame and materials; points are added by the test.
class ObstacleTest : public GateTest {
protected:
    // The fields are set while the object is still inactive, so the component has its letter,
    // limit and materials before it is switched on. The one Step then lets it act before the test
    // looks at it. Point i stands at x = i and height 10.
    ArrowTriggerObstacle& Obstacle(float z, int useLimit = 1, int points = 0) {
        engine::GameObject& object = InactiveAt("Arrows", z);
        auto& obstacle = object.AddComponent<ArrowTriggerObstacle>();
        obstacle.drawType = DrawTypes::V;
        obstacle.useLimit = useLimit;
        obstacle.drawFrame = &Renderer("Frame");
        obstacle.greenMaterial = &green;
        obstacle.redMaterial = &red;
        obstacle.defaultMaterial = &plain;
        engine::GameObject& arrow = world().assets().CreateTemplate("Arrow");
        obstacle.arrow = &arrow;
        for (int i = 0; i < points; ++i) {
            engine::GameObject& point = engine::GameObject::Create("Point" + std::to_string(i));
            point.transform().SetPosition({static_cast<float>(i), 10.0f, z});
            obstacle.arrowPointList.emplace_back(&point.transform());
        }
        object.SetActive(true);
        Step();
        return obstacle;
    }
    engine::Material* Frame(ArrowTriggerObstacle& obstacle) {
        return obstacle.drawFrame->sharedMaterial.Get();
    }
    // Counts each Transform in the world and not just arrows, so a result has meaning only as the
    // difference between two calls.
    std::size_t Arrows() { return world().FindAll<engine::Transform>().size(); }
};

TEST_F(ObstacleTest, AWrongLetterFlashesRedForHalfASecondAndCostsNoUse) {
    ArrowTriggerObstacle& obstacle = Obstacle(20.0f);
    EXPECT_TRUE(capture->isDraw);
    EXPECT_FALSE(capture->isUpdateMode);
    Recognise(DrawTypes::O);
    EXPECT_EQ(Frame(obstacle), &red);
    EXPECT_EQ(obstacle.useCount, 0);
    Run(0.45);
    EXPECT_EQ(Frame(obstacle), &red);
    Run(0.1);
    EXPECT_EQ(Frame(obstacle), &plain);
}

TEST_F(ObstacleTest, AtHalfTimeScaleAFlashStillLastsHalfARealSecond) {
    ArrowTriggerObstacle& obstacle = Obstacle(20.0f);
    engine::Time::SetTimeScale(0.5f);
    capture->OnDrawFailed.Invoke();
    EXPECT_EQ(Frame(obstacle), &red);
    Run(0.45);
    EXPECT_EQ(Frame(obstacle), &red);
    // By the end of this run 0.55 real seconds have passed but only 0.275 seconds of scaled time.
    // A flash timed by the scaled clock would still be red.
    Run(0.1);
    EXPECT_EQ(Frame(obstacle), &plain);
    // The scale is global, so half speed must not outlast this test. The checks above are EXPECT
    // and not ASSERT, so a failed one still reaches this line.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ObstacleTest, TwoUsesFireTwiceAndTheFrameStaysGreenAfterTheLast) {
    ArrowTriggerObstacle& obstacle = Obstacle(20.0f, 2, 1);
    const std::size_t before = Arrows();
    Recognise(DrawTypes::V);
    EXPECT_EQ(obstacle.useCount, 1);
    EXPECT_EQ(Arrows(), before + 1);
    Run(0.6);
    EXPECT_EQ(Frame(obstacle), &plain);
    Recognise(DrawTypes::V);
    EXPECT_EQ(obstacle.useCount, 2);
    Run(0.6);
    EXPECT_EQ(Frame(obstacle), &green);
    // The limit of 2 is used up, so neither the right letter nor a failed drawing may change the
    // count or start another flash over the lasting green.
    Recognise(DrawTypes::V);
    capture->OnDrawFailed.Invoke();
    EXPECT_EQ(obstacle.useCount, 2);
    EXPECT_EQ(Frame(obstacle), &green);
}

TEST_F(ObstacleTest, WithoutPointsItFiresNothingButCountsTheUseAndFlashesGreen) {
    ArrowTriggerObstacle& obstacle = Obstacle(20.0f);
    const std::size_t before = Arrows();
    Recognise(DrawTypes::V);
    EXPECT_EQ(obstacle.useCount, 1);
    EXPECT_EQ(Arrows(), before);
    EXPECT_EQ(Frame(obstacle), &green);
}

TEST_F(ObstacleTest, LaterArrowsFallLongerAndAreDestroyedWhenTheyLand) {
    ArrowTriggerObstacle& obstacle = Obstacle(20.0f, 1, 3);
    obstacle.animDuration = 1.0f;
    Recognise(DrawTypes::V);
    // No step has run since Recognise, so the arrow must be created within that call, as a child
    // of its point. The point's child list is what later tells whether the arrow still exists.
    ASSERT_EQ(obstacle.arrowPointList[2]->children().size(), 1u);
    EXPECT_EQ(obstacle.arrowPointList[2]->children()[0]->position().y, 10.0f);
    Run(0.75);
    EXPECT_TRUE(obstacle.arrowPointList[0]->children().empty());
    ASSERT_EQ(obstacle.arrowPointList[1]->children().size(), 1u);
    // The expected height is 10 - 12 * 0.75 = 1. At 12 units a second, the tolerance of 0.2 is the
    // fall of 1/60 second.
    EXPECT_NEAR(obstacle.arrowPointList[1]->children()[0]->position().y, 10.0f - 12.0f * 0.75f, 0.2f);
    EXPECT_EQ(obstacle.arrowPointList[1]->children()[0]->position().x, 1.0f);  // only y falls
    Run(0.8);
    EXPECT_TRUE(obstacle.arrowPointList[2]->children().empty());
}

TEST_F(ObstacleTest, OutOfReachItIgnoresDrawings) {
    ArrowTriggerObstacle& obstacle = Obstacle(40.0f);
    Recognise(DrawTypes::V);
    capture->OnDrawFailed.Invoke();
    EXPECT_EQ(obstacle.useCount, 0);
    EXPECT_EQ(Frame(obstacle), nullptr);
}

TEST_F(GateTest, GlassBreaksOnceAndItsShardsFadeOutThenHide) {
    engine::GameObject& object = engine::GameObject::Create("Finish");
    auto& glass = object.AddComponent<BreakableGate>();
    glass.glassWhole = &engine::GameObject::Create("Whole");
    engine::GameObject& shards = engine::GameObject::Create("Shards");
    shards.SetActive(false);
    engine::MeshRenderer& shard = Renderer("Shard");
    shard.sharedMaterial = &plain;
    shard.transform().SetParent(&shards.transform());
    glass.glassBroken = &shards;
    glass.explosionForce = &engine::GameObject::Create("Force");
    glass.explosionForce->SetActive(false);
    glass.frame = &engine::GameObject::Create("Frame");
    glass.drawText = &Text("Letter");

    glass.BreakGlass();
    EXPECT_TRUE(glass.IsBreaked());
    EXPECT_FALSE(glass.glassWhole->activeSelf());
    EXPECT_TRUE(shards.activeSelf());
    EXPECT_TRUE(glass.explosionForce->activeSelf());
    EXPECT_FALSE(glass.frame->activeSelf());
    EXPECT_FALSE(glass.drawText->gameObject().activeSelf());
    ASSERT_EQ(glass.glassBrokenMaterials.size(), 1u);
    EXPECT_NE(glass.glassBrokenMaterials[0].Get(), &plain);  // the shard's own copy fades

    Run(1.0);
    // A second call must change nothing. If it restarted the fade, which is half done after 1
    // second, the shards would still be showing at 2.05 seconds.
    glass.BreakGlass();
    EXPECT_EQ(glass.glassBrokenMaterials.size(), 1u);
    EXPECT_NEAR(glass.glassBrokenMaterials[0]->color.a, 0.5f, 0.02f);
    EXPECT_EQ(plain.color.a, 1.0f);
    Run(1.05);
    EXPECT_FALSE(shards.activeSelf());
}

}  // namespace
}  // namespace gate_tests
