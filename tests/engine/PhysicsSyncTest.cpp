/*
 * Checks when the physics world notices that colliders were moved, changed, switched off,
 * destroyed or created. Inside a frame the colliders are synced by a fixed step or by the first
 * query, and a later move waits for Physics::SyncTransforms; outside a frame each query sees the
 * present state. Code that must run inside a frame is hung on a Hooks component, stores its
 * distances in local variables, and is checked after Step returns. Most balls have radius 1 and
 * lie on the z axis, so a distance from the origin is the centre's z minus 1. Further tests cover
 * templates, scene text, faulty shape data and the bookkeeping of sleeping colliders.
 */
#include <functional>
#include <limits>
#include <string>

#include <engine/core/Console.h>
#include <engine/data/AssetStore.h>

#include "PhysicsFixture.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::GameObject;
using engine::Physics;
using engine::SphereCollider;

namespace {

const glm::vec3 kOrigin(0.0f), kForward(0.0f, 0.0f, 1.0f);

// Runs the test's code inside the frame steps the game would.
class Hooks : public engine::Script<Hooks> {
public:
    // Either may stay empty. Calling an empty std::function throws, hence the checks before the
    // calls.
    std::function<void()> onFixedUpdate, onUpdate;
    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

Hooks& AddHooks() {
    // The reference lets a test swap the functions between steps without creating another object.
    return GameObject::Create("Hooks").AddComponent<Hooks>();
}

}  // namespace

TEST_F(PhysicsTest, QueriesInAFrameSeeWhatMovedBeforeIt) {
    SphereCollider& ball = Ball({0, 0, 5}, 1);
    Hooks& hooks = AddHooks();
    float seen = 0;
    // The query runs in Update, after any fixed step of the same frame. It captures by reference,
    // so each Step overwrites `seen`.
    hooks.onUpdate = [&] { seen = DistanceAlong(kOrigin, kForward); };
    Step(0.02);
    EXPECT_FLOAT_EQ(seen, 4.0f);

    ball.transform().SetPosition({0, 0, 8});
    Step(0.02);  // synced by the fixed step
    EXPECT_FLOAT_EQ(seen, 7.0f) << "moved before a frame with a fixed step";

    ball.transform().SetPosition({0, 0, 10});
    Step(0.001);  // no fixed step: synced by the frame's first query
    EXPECT_FLOAT_EQ(seen, 9.0f) << "moved before a frame without a fixed step";

    // The update hook stays in place, so this frame moves the ball in FixedUpdate, syncs it in the
    // physics step and measures it in Update: 12 - 1 = 11.
    hooks.onFixedUpdate = [&] { ball.transform().SetPosition({0, 0, 12}); };
    Step(0.02);
    EXPECT_FLOAT_EQ(seen, 11.0f) << "moved in FixedUpdate, before the physics step";
}

TEST_F(PhysicsTest, AMoveWithinAFrameIsSeenAfterSyncTransforms) {
    SphereCollider& ball = Ball({0, 0, 5}, 1);
    float before = 0, stale = 0, after = 0;
    AddHooks().onUpdate = [&] {
        // This query makes sure the frame's sync is over before the ball moves. Without it, the
        // next query could be the one that syncs, and would not be stale.
        before = DistanceAlong(kOrigin, kForward);
        ball.transform().SetPosition({0, 0, 8});
        stale = DistanceAlong(kOrigin, kForward);
        // Brings the move into the physics world in the middle of the frame, so the last query
        // finds the ball at 8 and returns 7.
        Physics::SyncTransforms();
        after = DistanceAlong(kOrigin, kForward);
    };
    Step();
    EXPECT_FLOAT_EQ(before, 4.0f);
    EXPECT_FLOAT_EQ(stale, 4.0f);
    EXPECT_FLOAT_EQ(after, 7.0f);
}

TEST_F(PhysicsTest, OutsideAFrameEveryQuerySeesThePresent) {
    SphereCollider& ball = Ball({0, 0, 5}, 1);
    EXPECT_FLOAT_EQ(DistanceAlong(kOrigin, kForward), 4.0f);
    // No Step runs in this test, so the new place must be picked up by the query itself.
    ball.transform().SetPosition({0, 0, 8});
    EXPECT_FLOAT_EQ(DistanceAlong(kOrigin, kForward), 7.0f);
}

TEST_F(PhysicsTest, SwitchedOffCollidersAreSkippedAtOnceAndSeenAgainWhenBack) {
    struct Case {
        const char* what;
        std::function<void(SphereCollider&, bool)> set;
    };
    const Case cases[] = {
        {"collider disabled", [](SphereCollider& c, bool on) { c.enabled = on; }},
        {"object deactivated", [](SphereCollider& c, bool on) { c.gameObject().SetActive(on); }},
        {"parent deactivated",
         [](SphereCollider& c, bool on) { c.transform().parent()->gameObject().SetActive(on); }},
    };
    Ball({0, 0, 10}, 1, "Behind");
    GameObject& holder = Place({0, 0, 0}, glm::vec3(0), glm::vec3(1), "Holder");
    SphereCollider& near = Ball({0, 0, 5}, 1, "Near");
    // The third case switches the ball off through its parent, so it needs one. The holder stands
    // at the origin without turn or scale, which leaves the ball at z = 5.
    near.transform().SetParent(&holder.transform());
    Hooks& hooks = AddHooks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float on = 0, off = 0, back = 0;
        hooks.onUpdate = [&] {
            on = DistanceAlong(kOrigin, kForward);
            // Unlike a move, this must take effect in the same frame without a sync: the next
            // query passes the near ball and meets the one behind at 10 - 1 = 9.
            c.set(near, false);
            off = DistanceAlong(kOrigin, kForward);
        };
        Step();
        // The hook is replaced before the next Step, so `on` and `off` keep their values and the
        // ball is not switched off again. Each case ends with the ball back on, as the next one
        // expects.
        hooks.onUpdate = [&] { back = DistanceAlong(kOrigin, kForward); };
        c.set(near, true);
        Step();
        EXPECT_FLOAT_EQ(on, 4.0f);
        EXPECT_FLOAT_EQ(off, 9.0f);
        EXPECT_FLOAT_EQ(back, 4.0f);
    }
}

TEST_F(PhysicsTest, DestroyedCollidersAreHitUntilTheyGoAndNeverAfter) {
    Ball({0, 0, 10}, 1, "Behind");
    // The front surfaces lie at 4, 5, 6 and 9, so the distance alone tells which ball was hit.
    SphereCollider& now = Ball({0, 0, 5}, 1, "Now");
    SphereCollider& later = Ball({0, 0, 6}, 1, "Later");
    SphereCollider& part = Ball({0, 0, 7}, 1, "Part");
    float afterImmediate = 0, duringFrame = 0;
    Hooks& hooks = AddHooks();
    hooks.onUpdate = [&] {
        DistanceAlong(kOrigin, kForward);  // the physics world now holds the collider
        // Gone at once: the very next query must reach `later`, whose front is at 5.
        world().DestroyImmediate(now.gameObject());
        afterImmediate = DistanceAlong(kOrigin, kForward);
        // Destroy only marks its target during the frame, so both balls can still be hit until the
        // frame ends, and the last query in the hook still gives 5.
        world().Destroy(later.gameObject());
        world().Destroy(part);  // the component alone
        duringFrame = DistanceAlong(kOrigin, kForward);
    };
    Step();
    EXPECT_FLOAT_EQ(afterImmediate, 5.0f);
    EXPECT_FLOAT_EQ(duringFrame, 5.0f) << "destruction waits for the end of the frame";
    // The hook refers to colliders that no longer exist, so it must not run again. With all three
    // gone, only the ball behind is left, at 9.
    hooks.onUpdate = nullptr;
    EXPECT_FLOAT_EQ(DistanceAlong(kOrigin, kForward), 9.0f);
}

TEST_F(PhysicsTest, TemplatesAreNotHitButTheirCopiesAre) {
    GameObject& prototype = world().assets().CreateTemplate("Crate");
    auto& box = prototype.AddComponent<BoxCollider>();
    box.size = glm::vec3(2);
    box.isTrigger = true;
    // The ray runs along the z axis through the origin. It must miss even though the template has
    // a collider with a size.
    EXPECT_FLOAT_EQ(DistanceAlong({0, 0, -5}, kForward), -1.0f);

    // glm takes w first, so this quaternion means no turn. The copy's near face is at 5 - 1 = 4,
    // which together with isTrigger shows that the fields set on the template reached the copy.
    GameObject& copy = engine::Instantiate(prototype, {0, 0, 5}, glm::quat(1, 0, 0, 0));
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine::Ray(kOrigin, kForward), hit));
    EXPECT_EQ(hit.collider.Get(), copy.GetComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    EXPECT_TRUE(hit.collider->isTrigger);
}

TEST_F(PhysicsTest, CollidersComeFromDataFilesByClassName) {
    ASSERT_TRUE(world().LoadSceneFromText(R"({"objects": [
        {"name": "Gate", "layer": "Water", "transform": {"position": [0, 0, 10]},
         "components": [{"class": "BoxCollider", "fields": {"size": [4, 4, 1], "center": [0, 0, -1], "isTrigger": true}},
                        {"class": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}}]},
        {"name": "Post", "transform": {"position": [5, 0, 0]},
         "components": [{"class": "CapsuleCollider", "fields": {"radius": 1, "height": 4, "direction": 2,
                                                                "enabled": false}}]}]})",
                                          "Physics.scene.json"));
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(engine::Ray(kOrigin, kForward), hit));
    // The centre offset puts the gate at 10 - 1 = 9, and half of its depth of 1 brings the near
    // face to 8.5.
    EXPECT_FLOAT_EQ(hit.distance, 8.5f);
    EXPECT_STREQ(hit.collider->ClassName(), "BoxCollider");
    EXPECT_TRUE(hit.collider->isTrigger);
    EXPECT_EQ(hit.transform->gameObject().name(), "Gate");

    auto* post = world().loadedScene().FindObject("Post")->GetComponent<CapsuleCollider>();
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->direction, 2);
    // The gate reaches only from x = -2 to 2, so at x = 5 nothing but the post could be hit.
    EXPECT_FALSE(Physics::Raycast(engine::Ray({5, 0, -10}, kForward), hit)) << "the post is disabled";
    post->enabled = true;
    ASSERT_TRUE(Physics::Raycast(engine::Ray({5, 0, -10}, kForward), hit));
    // Direction 2 lays the capsule along z, with its near tip at -2. From z = -10 that is 8.
    EXPECT_FLOAT_EQ(hit.distance, 8.0f);  // along z, 4 long
}

TEST_F(PhysicsTest, BadShapeDataIsReportedOnceAndReadTheNearestSensibleWay) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> make;
        engine::Ray ray;
        float distance;  // -1: not hit
        // The complete message. It names the object, the component, the field and the value that
        // replaces the bad one, and a change of wording in the engine has to be repeated here.
        std::string warning;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"capsule axis out of range",
         [](GameObject& o) {
             auto& c = o.AddComponent<CapsuleCollider>();
             c.height = 4;
             // Read as Y, the capsule of height 4 has its top at y = 2, so the ray from y = 10
             // travels 8.
             c.direction = 5;
         },
         engine::Ray({0, 10, 5}, {0, -1, 0}), 8.0f,
         "Bad > CapsuleCollider.direction: 5 is not an axis (0 = X, 1 = Y, 2 = Z); read as 1 (Y)"},
        {"negative radius", [](GameObject& o) { o.AddComponent<SphereCollider>().radius = -2; },
         engine::Ray(kOrigin, kForward), 3.0f, "Bad > SphereCollider.radius: -2 is negative; read as 2"},
        {"negative box edge",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>().size = {2, -2, 2};
         },
         engine::Ray(kOrigin, kForward), 4.0f,
         "Bad > BoxCollider.size: (2, -2, 2) has a negative edge; read as its magnitude"},
        {"placement not finite",
         [nan](GameObject& o) {
             // One bad number in the scale spoils the world placement, and no nearby value can
             // stand in for it. The collider is therefore left out instead of corrected, and the
             // ray misses.
             o.transform().SetLocalScale({1, nan, 1});
             o.AddComponent<SphereCollider>();
         },
         engine::Ray(kOrigin, kForward), -1.0f,
         "Bad > SphereCollider: its world placement is not finite (check the transform, center and size); it "
         "is "
         "left out of ray casts until it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that only the messages of this case are counted.
        engine::ConsoleCapture console;
        GameObject& bad = Place({0, 0, 5}, glm::vec3(0), glm::vec3(1), "Bad");
        c.make(bad);
        // Each round reads the shape again, in the step and in the query outside the frame. The
        // result must stay the same while the warning appears only once.
        for (int frame = 0; frame < 3; ++frame) {
            Step(0.02);
            engine::RaycastHit hit;
            const bool hitSomething = Physics::Raycast(c.ray, hit);
            EXPECT_EQ(hitSomething ? hit.distance : -1.0f, c.distance);
        }
        EXPECT_EQ(console.CountOf(c.warning), 1u) << "console has " << console.lines().size() << " lines";
        world().DestroyImmediate(bad);
    }
}

// Only colliders of active objects are walked at a sync; this checks the list of them survives
// what reshuffles the collider table while some are asleep, as a pool's members are.
TEST_F(PhysicsTest, SleepingCollidersWakeWhereTheyAreAfterOthersCameAndWent) {
    GameObject& pool = Place({0, 0, 0}, glm::vec3(0), glm::vec3(1), "Pool");
    SphereCollider& sleeper = Ball({0, 0, 5}, 1, "Sleeper");
    sleeper.transform().SetParent(&pool.transform());
    SphereCollider& doomed = Ball({0, 0, 7}, 1, "Doomed");
    Ball({0, 0, 10}, 1, "Behind");
    // Puts the sleeper to sleep through its parent. The ray then passes it and meets the doomed
    // ball at 7 - 1 = 6.
    pool.SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(DistanceAlong(kOrigin, kForward), 6.0f) << "the sleeper is not hit";

    world().DestroyImmediate(doomed.gameObject());  // the places after it in the table move up
    Ball({0, 0, 20}, 1, "Newcomer");
    // Woken, put to sleep and woken again with no step between, so the list of awake colliders
    // changes three times before it is next used.
    pool.SetActive(true);
    pool.SetActive(false);
    pool.SetActive(true);  // woken twice: still one collider
    Step();
    EXPECT_FLOAT_EQ(DistanceAlong(kOrigin, kForward), 4.0f);
    // If waking twice had left a second entry, the sleeper might still be hit at 4. The doomed
    // ball is gone as well, so the answer is the ball behind, at 9.
    sleeper.gameObject().SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(DistanceAlong(kOrigin, kForward), 9.0f);
    // Starting at z = 15 skips the ball behind, so only the newcomer at 20 can give 20 - 1 - 15 =
    // 4.
    EXPECT_FLOAT_EQ(DistanceAlong({0, 0, 15}, kForward), 4.0f) << "the newcomer is there too";
}

// The physics world re-reads a collider only when it heard that the collider moved or saw its own
// fields change; every way a placement can change must reach it, including the ones that reach a
// transform whose cache is already stale and so tell nobody again.
TEST_F(PhysicsTest, EveryWayAColliderMovesOrChangesIsSeenAtTheNextStep) {
    struct Case {
        const char* what;
        // Changes the scene after one step has read the ball at z = 5. The holder is the ball's
        // parent and stands at the origin, and `other` stands apart at z = 3.
        std::function<void(SphereCollider&, GameObject& holder, GameObject& other)> change;
        float distance;  // along +z from the origin afterwards
    };
    const Case cases[] = {
        {"moved",
         [](SphereCollider& c, GameObject&, GameObject&) {
             c.transform().SetPosition({0, 0, 8});
         },
         7.0f},
        {"moved twice before the step",
         [](SphereCollider& c, GameObject&, GameObject&) {
             c.transform().SetPosition({0, 0, 6});
             c.transform().SetPosition({0, 0, 8});
         },
         7.0f},
        {"moved, then its parent moved",
         [](SphereCollider& c, GameObject& holder, GameObject&) {
             c.transform().SetLocalPosition({0, 0, 4});
             // The ball's own move has already made its transform stale when the parent moves.
             // Both must count: 4 + 4 = 8, so the distance is 7.
             holder.transform().SetPosition({0, 0, 4});
         },
         7.0f},
        {"its parent scaled",
         [](SphereCollider&, GameObject& holder, GameObject&) {
             // The scale doubles both the offset and the radius: centre at 10, radius 2, distance
             // 8.
             holder.transform().SetLocalScale(glm::vec3(2));
         },
         8.0f},
        {"its grandparent moved",
         [this](SphereCollider&, GameObject& holder, GameObject& other) {
             // Keeping local values puts the ball at 3 + 5 = 8. The step lets the physics world
             // read that, so the later move has to reach it through two levels: 6 + 5 = 11,
             // distance 10.
             holder.transform().SetParent(&other.transform(), false);
             Step();
             other.transform().SetPosition({0, 0, 6});
         },
         10.0f},
        {"given another parent",
         [](SphereCollider& c, GameObject&, GameObject& other) {
             // The ball keeps its local z of 5 under a parent at 3, so it lands at 8.
             c.transform().SetParent(&other.transform(), false);
         },
         7.0f},
        {"moved while its object slept",
         [this](SphereCollider& c, GameObject&, GameObject&) {
             c.gameObject().SetActive(false);
             Step();
             // Moved while inactive, after a step that ran without it. Waking must bring the new
             // place along, not the one read before it slept.
             c.transform().SetPosition({0, 0, 8});
             c.gameObject().SetActive(true);
         },
         7.0f},
        {"moved after another collider on its object went",
         [this](SphereCollider& c, GameObject&, GameObject&) {
             BoxCollider& box = c.gameObject().AddComponent<BoxCollider>();  // inside the ball
             Step();
             // Destroy takes effect at the end of the next step. Removing one collider must not
             // stop the object's moves from reaching the other.
             world().Destroy(box);
             Step();
             c.transform().SetPosition({0, 0, 8});
         },
         7.0f},
        // A step in which the object only moved places the shape from what was read before; a
        // turn or a new scale after it must still be read afresh.
        {"turned after a step that only moved it, its centre off the middle",
         [this](SphereCollider& c, GameObject&, GameObject&) {
             c.center = {0, 0, 1};
             Step();
             c.transform().SetPosition({0, 0, 8});
             Step();
             // The half turn swings the centre offset from +1 to -1, so the ball's middle goes
             // from 9 to 7 and the distance is 6. Reusing the old offset would give 8.
             c.transform().SetLocalEulerAngles({0, 180, 0});
         },
         6.0f},
        {"scaled after a step that only moved it",
         [this](SphereCollider& c, GameObject&, GameObject&) {
             c.transform().SetPosition({0, 0, 8});
             Step();
             // The ball stays at 8 while its radius grows to 2, which gives 6. The radius read
             // before the move would give 7.
             c.transform().SetLocalScale(glm::vec3(2));
         },
         6.0f},
        {"its radius changed", [](SphereCollider& c, GameObject&, GameObject&) { c.radius = 3; }, 2.0f},
        {"its centre changed",
         [](SphereCollider& c, GameObject&, GameObject&) {
             c.center = {0, 0, 2};
         },
         6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& holder = Place({0, 0, 0}, glm::vec3(0), glm::vec3(1), "Holder");
        GameObject& other = Place({0, 0, 3}, glm::vec3(0), glm::vec3(1), "Other");
        SphereCollider& ball = Ball({0, 0, 5}, 1);
        ball.transform().SetParent(&holder.transform(), false);
        Step();
        // A wrong start would make the comparison after the change meaningless, so the test stops
        // here if the ball is not seen at 5.
        ASSERT_FLOAT_EQ(DistanceAlong(kOrigin, kForward), 4.0f);
        c.change(ball, holder, other);
        Step();
        EXPECT_FLOAT_EQ(DistanceAlong(kOrigin, kForward), c.distance);
        // A case may have moved the ball from the holder to the other object, or put the holder
        // under it. Destroying both removes the ball either way, so the next case starts with an
        // empty path for the ray.
        world().DestroyImmediate(holder);
        world().DestroyImmediate(other);
    }
}
