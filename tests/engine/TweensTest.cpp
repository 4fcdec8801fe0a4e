/*
 * Checks tweens by making them on a scene object, stepping the engine by fixed amounts of time and
 * comparing the target's values with ones worked out by hand. A test makes its tweens either
 * directly, between frames, or through InFrame, inside a script's update. Values on the way are
 * compared with a small tolerance but goals exactly, so a tween has to land on its goal and not
 * merely near it.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <engine/anim/Tweens.h>
#include <engine/core/Transform.h>
#include <engine/render/MeshRenderer.h>
#include <engine/start/EngineStart.h>
#include <engine/text/TextMesh.h>
#include <engine/ui/Image.h>

#include "EngineFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::TweenSpace;

namespace {

class TweensTest : public EngineTest {
protected:
    TweensTest() : object(GameObject::Create("Target")) {
        engine::StartEngine(world(), engine::EngineSystems::Headless);
    }

    // Makes the tween inside a frame, as game code does; it first advances in the next frame.
    template <class Make>
    void InFrame(Make make) {
        struct Once : engine::Script<Once> {
            std::function<void()> run;
            void Update() override {
                // The exchange empties run before the call begins, so later frames find nothing to
                // do and the tween is made only once.
                if (run) std::exchange(run, nullptr)();
            }
        };
        // The callable may hold references to a test's locals, because it runs in the steps below,
        // before InFrame returns. Both steps have length zero, so no time passes before the
        // caller's first real step.
        GameObject::Create("Maker").AddComponent<Once>().run = make;
        Step(0.0);  // Start
        Step(0.0);  // Update: the tween is made
    }

    GameObject& object;
};

}  // namespace

TEST_F(TweensTest, ReachesItsGoalExactlyWhenTheDurationHasPassedThenCallsBackOnce) {
    int completions = 0;
    object.transform().SetLocalScale(glm::vec3(0.5f));
    InFrame([&] {
        Tweens::Scale(object.transform(), 1.0f, 0.5f,
                      engine::TweenOptions().OnComplete([&] { ++completions; }));
    });
    // Half of the 0.5 duration: 0.5 + (1.0 - 0.5) * 0.5 = 0.75.
    Step(0.25);
    EXPECT_NEAR(object.transform().localScale().x, 1.0f - 0.5f * 0.5f, 1e-5f);
    EXPECT_EQ(completions, 0);
    Step(0.25);
    EXPECT_EQ(object.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(completions, 1);
    // A step past the end would bring out a second callback.
    Step(0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweensTest, ADurationOfZeroAppliesInsideTheCallThatMakesIt) {
    // A member's spawn effect: half size at once, then a grow to full size from there.
    bool done = false;
    Tweens::Scale(object.transform(), 0.5f, 0.0f, engine::TweenOptions().OnComplete([&] { done = true; }));
    EXPECT_EQ(object.transform().localScale(), glm::vec3(0.5f));
    EXPECT_TRUE(done);
    // Starts from the 0.5 set above, so half the duration gives 0.75. Had the first call waited
    // for a frame, this one would have started from the old scale.
    Tweens::Scale(object.transform(), 1.0f, 0.5f);
    Step(0.25);
    EXPECT_NEAR(object.transform().localScale().x, 0.75f, 1e-5f);
}

TEST_F(TweensTest, ADelayedTweenStartsFromWhereTheTargetIsWhenTheDelayEnds) {
    object.transform().SetLocalPosition({0, 0, 0});
    Tweens::MoveAxis(object.transform(), 1, 10.0f, 1.0f, TweenSpace::Local,
                     engine::TweenOptions().SetDelay(0.5f));
    Step(0.25);
    object.transform().SetLocalPosition({3, 2, 0});  // moved by someone else while it waits
    // This step uses up the rest of the 0.5 delay without moving anything.
    Step(0.25);
    EXPECT_EQ(object.transform().localPosition(), glm::vec3(3, 2, 0));
    // Half the duration from y = 2 gives 2 + (10 - 2) * 0.5 = 6; a start of 0, the height when the
    // tween was made, would give 5.
    Steps(2, 0.25);
    EXPECT_NEAR(object.transform().localPosition().y, 6.0f, 1e-4f);
    EXPECT_EQ(object.transform().localPosition().x, 3.0f) << "only the tweened axis moves";
}

TEST_F(TweensTest, EaseShapesTheWayNotTheEnds) {
    Tweens::MoveAxis(object.transform(), 0, 1.0f, 1.0f, TweenSpace::World,
                     engine::TweenOptions().SetEase(Ease::OutQuad));
    Steps(2, 0.25);
    EXPECT_NEAR(object.transform().position().x, 0.75f, 1e-5f)
        << "quadratic ease-out is 3/4 of the way at half time";
    Steps(2, 0.25);
    EXPECT_EQ(object.transform().position().x, 1.0f);
}

TEST_F(TweensTest, WorldMovesIgnoreTheParentLocalMovesFollowIt) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    object.transform().SetParent(&parent.transform(), false);
    GameObject& other = GameObject::Create("Other");
    other.transform().SetParent(&parent.transform(), false);
    // Same goal, two meanings: with the parent at x = 10, the world move needs a local x of -10 to
    // reach world x = 0, while the local move ends at 10 + 0 = 10 in the world.
    Tweens::Move(object.transform(), {0, 15, 0}, 1.0f, TweenSpace::World);
    Tweens::Move(other.transform(), {0, 15, 0}, 1.0f, TweenSpace::Local);
    Steps(4, 0.25);
    EXPECT_EQ(object.transform().position(), glm::vec3(0, 15, 0));
    EXPECT_EQ(other.transform().position(), glm::vec3(10, 15, 0));
}

TEST_F(TweensTest, StandsStillWhileTimeIsStopped) {
    Tweens::MoveAxis(object.transform(), 0, 1.0f, 1.0f);
    world().SetTimeScale(0.0f);
    // Five steps come to 1.25, longer than the whole duration, so a tween that ignored the time
    // scale would already be at 1.
    Steps(5, 0.25);
    EXPECT_EQ(object.transform().position().x, 0.0f);
    world().SetTimeScale(1.0f);
    // The tween goes on from where it stood, with none of the stopped time made up.
    Steps(2, 0.25);
    EXPECT_NEAR(object.transform().position().x, 0.5f, 1e-5f);
}

TEST_F(TweensTest, DiesWithItsTargetWithoutCallingBack) {
    bool called = false;
    Tweens::MoveAxis(object.transform(), 0, 1.0f, 1.0f, TweenSpace::World,
                     engine::TweenOptions().OnComplete([&] { called = true; }));
    world().Destroy(object);  // outside a frame: at once
    // Six steps come to 1.5, past the duration of 1.0, so a tween that outlived its target would
    // have called back by now.
    Steps(6, 0.25);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweensTest, KillStopsItWhereItIs) {
    const engine::TweenId id = Tweens::MoveAxis(object.transform(), 0, 1.0f, 1.0f);
    Steps(2, 0.25);
    EXPECT_TRUE(Tweens::IsActive(id));
    Tweens::Kill(id);
    // Without the kill these two steps would carry x to 1. It stays at 0.5, so killing neither
    // jumps to the goal nor goes back to the start.
    Steps(2, 0.25);
    EXPECT_NEAR(object.transform().position().x, 0.5f, 1e-5f);
    EXPECT_FALSE(Tweens::IsActive(id));
}

TEST_F(TweensTest, FadesARenderersOwnMaterialOnly) {
    engine::Material shared(engine::Color(1, 0, 0, 1));
    auto& first = object.AddComponent<engine::MeshRenderer>();
    first.SetMaterial(&shared);
    auto& second = GameObject::Create("Second").AddComponent<engine::MeshRenderer>();
    second.SetMaterial(&shared);
    Tweens::Fade(first, 0.0f, 1.0f);
    Steps(2, 0.25);
    EXPECT_NEAR(first.color().a, 0.5f, 1e-5f);
    EXPECT_EQ(first.color().r, 1.0f);
    // Both renderers were given the same material, so a fade written into it would show up in the
    // shared colour checked below.
    EXPECT_EQ(second.color().a, 1.0f);
    EXPECT_EQ(shared.color.a, 1.0f);
}

// Every kind of tween changes its own value, and only that: halfway there after half the duration,
// exactly at the goal at the end, with the channels it does not own (the other axes, the colour
// under a fade) left as they were.
TEST_F(TweensTest, EachKindChangesItsOwnValueOnly) {
    using engine::Color;
    using glm::vec4;
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& image = object.AddComponent<engine::Image>();
    auto& text = object.AddComponent<engine::TextMesh>();
    float field = 0.0f;
    const auto asVec4 = [](const Color& c) { return vec4(c.r, c.g, c.b, c.a); };
    // One row of the table: make starts the tween, read fetches the value as four numbers, and
    // slots the value does not have are 0.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<vec4()> read;
        vec4 halfway;
        vec4 goal;
    };
    // The lambdas capture the locals above by reference, so the rows share one object and field.
    // The expected numbers rest on the values the loop sets before each row: Move goes from {1, 2,
    // 3} to {3, 4, 5}, so halfway is {2, 3, 4}; the text's alpha starts at 0.5, so fading it to 0
    // passes 0.25.
    const Case cases[] = {
        {"Move",
         [&] {
             Tweens::Move(object.transform(), {3, 4, 5}, 1.0f);
         },
         [&] { return vec4(object.transform().position(), 0); },
         {2, 3, 4, 0},
         {3, 4, 5, 0}},
        {"MoveAxis",
         [&] { Tweens::MoveAxis(object.transform(), 1, 4.0f, 1.0f); },
         [&] { return vec4(object.transform().position(), 0); },
         {1, 3, 3, 0},
         {1, 4, 3, 0}},
        {"Scale",
         [&] { Tweens::Scale(object.transform(), glm::vec3(3, 1, 5), 1.0f); },
         [&] { return vec4(object.transform().localScale(), 0); },
         {2, 1, 3, 0},
         {3, 1, 5, 0}},
        {"ColorTo renderer",
         [&] { Tweens::ColorTo(renderer, Color(0, 0, 1, 0), 1.0f); },
         [&] { return asVec4(renderer.color()); },
         {0.5f, 0, 0.5f, 0.5f},
         {0, 0, 1, 0}},
        {"ColorTo graphic",
         [&] { Tweens::ColorTo(image, Color(1, 1, 0, 0), 1.0f); },
         [&] { return asVec4(image.color); },
         {0.5f, 0.5f, 0.5f, 0.5f},
         {1, 1, 0, 0}},
        {"ColorTo text",
         [&] { Tweens::ColorTo(text, Color(0, 0, 0, 1), 1.0f); },
         [&] { return asVec4(text.color); },
         {0, 0.5f, 0, 0.75f},
         {0, 0, 0, 1}},
        {"Fade renderer",
         [&] { Tweens::Fade(renderer, 0.0f, 1.0f); },
         [&] { return asVec4(renderer.color()); },
         {1, 0, 0, 0.5f},
         {1, 0, 0, 0}},
        {"Fade graphic",
         [&] { Tweens::Fade(image, 0.0f, 1.0f); },
         [&] { return asVec4(image.color); },
         {0, 0, 1, 0.5f},
         {0, 0, 1, 0}},
        {"Fade text",
         [&] { Tweens::Fade(text, 0.0f, 1.0f); },
         [&] { return asVec4(text.color); },
         {0, 1, 0, 0.25f},
         {0, 1, 0, 0}},
        {"Float",
         [&] {
             // The getter supplies the start, 2, and the setter receives the new values, so
             // halfway to 4 is 3.
             Tweens::Float(
                 object, [&] { return field; }, [&](float v) { field = v; }, 4.0f, 1.0f);
         },
         [&] { return vec4(field, 0, 0, 0); },
         {3, 0, 0, 0},
         {4, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row leaves its value at the goal, so everything is set back first. This has to come
        // before make, as the tween starts from these values.
        object.transform().SetPosition({1, 2, 3});
        object.transform().SetLocalScale(glm::vec3(1.0f));
        renderer.material()->color = Color(1, 0, 0, 1);
        image.color = Color(0, 0, 1, 1);
        text.color = Color(0, 1, 0, 0.5f);
        field = 2.0f;
        c.make();
        Steps(2, 0.25);
        const vec4 halfway = c.read();
        Steps(2, 0.25);
        const vec4 goal = c.read();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(halfway[i], c.halfway[i], 1e-5f) << "channel " << i;
            EXPECT_EQ(goal[i], c.goal[i]) << "channel " << i;
        }
        EXPECT_EQ(Tweens::Count(), 0u);
    }
}

// The tween records are reused: a tween made after many have finished still starts from the
// target's value then, not from a value left over in a recycled record.
TEST_F(TweensTest, ARecycledRecordStartsFromTheTargetsValueThen) {
    auto& other = GameObject::Create("Other");
    // All eight share one target and one goal, so the order in which they finish does not matter,
    // and a single step ends them.
    for (int i = 0; i < 8; ++i)
        Tweens::Scale(other.transform(), 10.0f, 0.25f);
    Step(0.25);
    ASSERT_EQ(Tweens::Count(), 0u);
    object.transform().SetLocalScale(glm::vec3(2.0f));
    Tweens::Scale(object.transform(), 4.0f, 1.0f);
    // From 2 to 4, halfway is 3; a leftover start of 1 would give 2.5.
    Steps(2, 0.25);
    EXPECT_NEAR(object.transform().localScale().x, 3.0f, 1e-5f);
    EXPECT_EQ(other.transform().localScale(), glm::vec3(10.0f));
}
