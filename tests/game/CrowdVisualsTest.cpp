// What a crowd shows: its count label, the popup of a change, the aura, and the small helpers
// (look at the camera, destroy after a delay, the camera's depth texture).

#include <string>
#include <vector>

#include <engine/anim/Animator.h>
#include <engine/render/Camera.h>
#include <engine/text/TextMesh.h>

#include "CrowdFixture.h"
#include "Global/Feedback/CrowdCountText.h"
#include "Global/Feedback/PopupCrowdCount.h"
#include "Global/Scene/DepthTexture.h"
#include "Global/Scene/DestroyWithDelay.h"
#include "Global/Scene/LookAtCamera.h"

namespace {

// The shipped level 1, built as the level manager builds it.
class VisualsTest : public CrowdTest {
protected:
    // Runs before every test, so each gets its own level with 20 members. The lookups go by object
    // name and must follow any renaming in the template. The closing step lets the label show its
    // first count.
    VisualsTest() {
        level = &engine::Instantiate(Template("levels/level_01.json"));
        crowd = level->transform().Find("PlayerCrowd")->gameObject().GetComponent<CrowdManager>();
        label =
            level->transform().Find("PlayerCrowd/CountLabel")->gameObject().GetComponent<CrowdCountText>();
        Step();
    }
    engine::GameObject& badge() const { return label->transform().Find("Badge")->gameObject(); }
    // A reference to the live text: each call reads what the label shows at that moment.
    const std::string& shown() const { return label->text->text; }

    engine::GameObject* level = nullptr;
    CrowdManager* crowd = nullptr;
    CrowdCountText* label = nullptr;
};

}  // namespace

TEST_F(VisualsTest, TheLabelHidesAtZeroAndComesBackWithTheNextCount) {
    EXPECT_EQ(shown(), "20");
    crowd->UpdateCount(0);
    Step();
    EXPECT_FALSE(badge().activeSelf());
    // Just the badge goes dark. The label object carries the script that watches the count and
    // must stay active to bring the badge back at 3.
    EXPECT_TRUE(label->gameObject().activeInHierarchy());
    crowd->UpdateCount(3);
    Step();
    EXPECT_TRUE(badge().activeSelf());
    EXPECT_EQ(shown(), "3");
}

TEST_F(VisualsTest, TwoChangesInOneFrameUpdateTheLabelOnceWithTheFinalCount) {
    crowd->UpdateCount(60);
    crowd->UpdateCount(100);
    Step();
    EXPECT_EQ(shown(), "100");
    EXPECT_EQ(label->lastCount, 100);
    Seconds(1.1);  // 0.01 s after growth, then a 1 s rise: 100 members lift it by 1
    // The label rises 0.01 per member above defaultPos, so 100 members give 1.0. Seconds(1.1)
    // covers the 0.01 s wait and the whole rise.
    EXPECT_NEAR(label->transform().localPosition().y, label->defaultPos.y + 1.0f, 1e-4f);
}

TEST_F(VisualsTest, AfterShrinkingTheLabelWaitsForTheCrowdsHalfSecondBeforeItSinks) {
    Seconds(1.1);
    const float raised = label->transform().localPosition().y;
    EXPECT_NEAR(raised, label->defaultPos.y + 0.2f, 1e-4f);
    crowd->UpdateCount(10);
    // 0.48 s is just short of the crowd's half second, so the label has not moved yet. The 1.1 s
    // that follow cover the rest of the wait and the 1 s move down to 10 x 0.01 = 0.1.
    Seconds(0.48);
    EXPECT_NEAR(label->transform().localPosition().y, raised, 1e-4f);
    Seconds(1.1);
    EXPECT_NEAR(label->transform().localPosition().y, label->defaultPos.y + 0.1f, 1e-4f);
}

TEST_F(VisualsTest, APopupShowsTheSignedChangeRisesFadesAndGoes) {
    struct Case {
        int increment;
        const char* text;
    };
    // A plus sign is added for gains alone; a loss brings its own minus, and zero has no sign.
    const std::vector<Case> cases = {{12, "+12"}, {-7, "-7"}, {0, "0"}};
    auto& popups = *crowd->popupCrowdCount;
    for (const Case& c : cases) {
        popups.SpawnPopupText(c.increment);
        const std::vector<engine::TextMesh*> texts = engine::FindAll<engine::TextMesh>();
        // Takes the last text found as the new popup, which relies on FindAll listing objects in
        // the order they were made. The label's own text is on the list too.
        engine::TextMesh* popup = texts.back();
        ASSERT_EQ(popup->text, c.text);
        // Holds the object because the popup pointer must not be read once it is destroyed; the
        // Ref then turns false.
        const engine::Ref<engine::GameObject> object(popup->gameObject());
        EXPECT_EQ(popup->transform().position(), glm::vec3(0, 5, 0));
        // After 1 s the popup is fully faded and has climbed more than 7 from its start at height
        // 5, yet it still exists. The next 0.52 s takes it past its removal.
        Seconds(1.0);
        EXPECT_NEAR(popup->color.a, 0.0f, 1e-4f) << c.text;
        EXPECT_GT(popup->transform().position().y, 12.0f);
        Seconds(0.52);
        EXPECT_FALSE(object) << c.text;
    }
}

TEST_F(VisualsTest, TheAuraFlaresForAGateAndRestsWhenTheCrowdIsEmpty) {
    auto* aura = crowd->crowdAura->auraAnimator.Get();
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->currentStateName(), "Hidden");
    crowd->crowdAura->TriggerIncrementExplosion();
    // The trigger is merely set by the call; the animator changes state when the next frame runs.
    Step();
    EXPECT_EQ(aura->currentStateName(), "Increment");
    crowd->crowdAura->TriggerDecrementExplosion();
    Step();
    EXPECT_EQ(aura->currentStateName(), "Decrement");
    crowd->UpdateCount(0);
    // Two frames are needed: the first sets the parameter from the new count, and the second lets
    // the animator act on it.
    Step();  // ShowCrowdAuraWithCount sees 0 and sets "isAura"
    Step();
    EXPECT_EQ(aura->currentStateName(), "Hidden");
}

TEST_F(CrowdTest, HelpersMirrorALabelDestroyAfterTheirDelayAndSwitchOnTheDepthTexture) {
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 10, -10});
    auto& camera = eye.AddComponent<engine::Camera>();
    eye.AddComponent<DepthTexture>();
    engine::GameObject& label = engine::GameObject::Create("Label");
    label.AddComponent<LookAtCamera>();
    // The mirroring is there as soon as the component is added, while the turn toward the camera
    // and the depth mode wait for the first frame.
    EXPECT_EQ(label.transform().localScale(), glm::vec3(-1, 1, 1));
    EXPECT_EQ(camera.depthTextureMode, engine::DepthTextureMode::None);
    Step();
    EXPECT_EQ(camera.depthTextureMode, engine::DepthTextureMode::Depth);
    // The label is at the origin, so the direction to the camera is (0, 10, -10) made unit long. A
    // dot product of 1 means that forward points straight at it.
    EXPECT_NEAR(glm::dot(label.transform().forward(), glm::normalize(glm::vec3(0, 10, -10))), 1.0f, 1e-4f);

    engine::GameObject& spark = engine::GameObject::Create("Spark");
    spark.AddComponent<DestroyWithDelay>();
    const engine::Ref<engine::GameObject> sparkRef(spark);
    // 1.48 s and 1.52 s enclose the 1.5 s delay. The Ref shows the end without touching the
    // destroyed object.
    Seconds(1.48);
    EXPECT_TRUE(sparkRef);
    Seconds(0.04);
    EXPECT_FALSE(sparkRef);
}
