#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <engine/anim/Tweens.h>

#include "PhysicsFixture.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::SphereCollider;

namespace {

// Writes "<its object> saw <other object>" for every contact, optionally switching its own object
// off when it hears of one (as a crowd member returning to its pool does).
class ContactLog : public engine::Script<ContactLog> {
public:
    std::vector<std::string>* log = nullptr;
    bool leaveOnContact = false;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + " saw " + other.gameObject().name());
        if (leaveOnContact) gameObject().SetActive(false);
    }
};

class TriggerContactTest : public PhysicsTest {
protected:
    SphereCollider& Member(const char* name, const glm::vec3& at, bool trigger = true, bool body = true) {
        SphereCollider& ball = Ball(at, 0.5f, name);
        ball.isTrigger = trigger;
        if (body) ball.gameObject().AddComponent<Rigidbody>().isKinematic = true;
        ContactLog& listener = ball.gameObject().AddComponent<ContactLog>();
        listener.log = &log;
        return ball;
    }
    void FixedStep() { Step(0.02); }

    std::vector<std::string> log;
};

}  // namespace

TEST_F(TriggerContactTest, APairIsToldOnceWhenItBeginsAndAgainAfterItParted) {
    SphereCollider& a = Member("A", {0, 0, 0});
    Member("B", {0, 0, 0.9f});
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"A saw B", "B saw A"}));

    FixedStep();
    FixedStep();
    EXPECT_EQ(log.size(), 2u) << "still touching is no new contact";

    a.transform().SetPosition({0, 0, -5});
    FixedStep();
    a.transform().SetPosition({0, 0, 0});
    FixedStep();
    EXPECT_EQ(log.size(), 4u) << "touching again after parting begins a new contact";
}

TEST_F(TriggerContactTest, NoFixedStepNoContact) {
    Member("A", {0, 0, 0});
    Member("B", {0, 0, 0.9f});
    Step(0.01);
    EXPECT_TRUE(log.empty());
    Step(0.01);
    EXPECT_EQ(log.size(), 2u);
}

// An object's colliders are found together but each pairs on its own: one far from the object's
// middle is met where it is, and two touching one other collider make two contacts.
TEST_F(TriggerContactTest, EachColliderOfAnObjectTouchesOnItsOwn) {
    struct Case {
        const char* what;
        glm::vec3 secondCenter;  // of the object's second collider
        glm::vec3 other;         // where the other member stands
        int contacts;            // pairs begun with it
    };
    const Case cases[] = {
        {"beside its far collider only", {0, 0, 20}, {0, 0, 20.9f}, 1},
        {"beside both of its colliders", {0, 0, 0.4f}, {0, 0, 0.9f}, 2},
        {"between them, beside neither", {0, 0, 20}, {0, 0, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Others around, so the pairs come from the grid's cells.
        std::vector<GameObject*> crowd;
        for (int i = 0; i < 40; ++i)
            crowd.push_back(&Ball({-30.0f + 1.5f * static_cast<float>(i), 0, -5}, 0.5f).gameObject());
        SphereCollider& first = Member("W", {0, 0, 0});
        SphereCollider& second = first.gameObject().AddComponent<SphereCollider>();
        second.isTrigger = true;
        second.radius = 0.5f;
        second.center = c.secondCenter;
        SphereCollider& other = Member("B", c.other);
        FixedStep();
        EXPECT_EQ(std::count(log.begin(), log.end(), "W saw B"), c.contacts);
        EXPECT_EQ(std::count(log.begin(), log.end(), "B saw W"), c.contacts);
        world().DestroyImmediate(first.gameObject());
        world().DestroyImmediate(other.gameObject());
        for (GameObject* o : crowd)
            world().DestroyImmediate(*o);
    }
}

TEST_F(PhysicsTest, ARayMeetsAnObjectsFarColliderWhereItIs) {
    for (int i = 0; i < 40; ++i)
        Ball({-30.0f + 1.5f * static_cast<float>(i), 0, -5}, 0.5f);
    SphereCollider& near = Ball({0, 0, 0}, 0.5f, "W");
    SphereCollider& far = near.gameObject().AddComponent<SphereCollider>();
    far.radius = 0.5f;
    far.center = {0, 0, 20};
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(engine::Ray({6, 0, 20}, {-1, 0, 0}), hit));
    EXPECT_EQ(hit.collider.Get(), &far);
    EXPECT_FLOAT_EQ(hit.distance, 5.5f);
    ASSERT_TRUE(engine::Physics::Raycast(engine::Ray({0, 0, 10}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.collider.Get(), &near) << "the other way the nearer collider is the first";
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
}

struct RuleCase {
    const char* name;
    bool triggerA, bodyA, triggerB, bodyB;
    bool told;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerRuleTest : public TriggerContactTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TriggerRuleTest, APairCountsWithATriggerAndABodyAmongIt) {
    const RuleCase& c = GetParam();
    Member("A", {0, 0, 0}, c.triggerA, c.bodyA);
    Member("B", {0, 0, 0.9f}, c.triggerB, c.bodyB);
    FixedStep();
    EXPECT_EQ(!log.empty(), c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, TriggerRuleTest,
    ::testing::Values(RuleCase{"TriggerWithBodyMeetsSolid", true, true, false, false, true},
                      RuleCase{"TriggerMeetsSolidWithBody", true, false, false, true, true},
                      RuleCase{"TwoTriggersOneBody", true, false, true, true, true},
                      RuleCase{"TwoTriggersNoBody", true, false, true, false, false},
                      RuleCase{"TwoSolidsWithBodies", false, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContactTest, ASideThatLeavesStillLetsTheOtherKnowButBeginsNothingMore) {
    // One player member meets two enemies at once: each side of the first pair removes itself, so
    // the crowds trade one for one and the second enemy is left standing.
    SphereCollider& player = Member("Player", {0, 0, 0});
    SphereCollider& first = Member("Enemy1", {0, 0, 0.9f});
    SphereCollider& second = Member("Enemy2", {0, 0, -0.9f});
    for (SphereCollider* c : {&player, &first, &second})
        c->gameObject().GetComponent<ContactLog>()->leaveOnContact = true;
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"Player saw Enemy1", "Enemy1 saw Player"}));
    EXPECT_TRUE(second.gameObject().activeInHierarchy());
}

TEST_F(TriggerContactTest, AnObjectBackFromItsPoolBeginsAgain) {
    SphereCollider& a = Member("A", {0, 0, 0});
    Member("B", {0, 0, 0.9f});
    FixedStep();
    a.gameObject().SetActive(false);
    FixedStep();
    a.gameObject().SetActive(true);
    FixedStep();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerContactTest, ADestroyedColliderLeavesNoPairForTheOneThatTakesItsSlot) {
    SphereCollider& a = Member("A", {0, 0, 0});
    Member("B", {0, 0, 0.9f});
    FixedStep();
    world().DestroyImmediate(a.gameObject());  // frees A's slots now, for the next object to take
    Member("A2", {0, 0, 0});
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"A saw B", "B saw A", "B saw A2", "A2 saw B"}));
}

TEST_F(TriggerContactTest, ABodyOnAnAncestorHearsOfItsChildsContacts) {
    GameObject& root = GameObject::Create("Crowd");
    root.AddComponent<Rigidbody>();
    root.AddComponent<ContactLog>().log = &log;
    SphereCollider& child = Ball({0, 0, 0}, 0.5f, "Child");
    child.isTrigger = true;
    child.transform().SetParent(&root.transform());
    Ball({0, 0, 0.9f}, 0.5f, "Wall");
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"Crowd saw Wall"}));
}

TEST_F(TriggerContactTest, AHookMayStartTheFirstTweenAndSoInstallTheAnimationSystem) {
    // The physics step is walking the World's systems when the hook adds one.
    struct Grower : engine::Script<Grower> {
        void OnTriggerEnter(Collider&) override { engine::Tweens::Scale(transform(), 2.0f, 0.1f); }
    };
    SphereCollider& a = Member("A", {0, 0, 0});
    a.gameObject().AddComponent<Grower>();
    Member("B", {0, 0, 0.9f});
    Steps(10, 0.02);
    EXPECT_EQ(a.transform().localScale(), glm::vec3(2.0f));
}

struct ShapeCase {
    const char* name;
    int shape;  // of the second collider: 0 sphere, 1 box turned 45° about y, 2 capsule lying along x
    glm::vec3 at;
    bool touching;
};
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerShapeTest : public TriggerContactTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TriggerShapeTest, ExactShapesDecideWhatTouches) {
    const ShapeCase& c = GetParam();
    Member("Ball", {0, 0, 0});  // radius 0.5
    GameObject& other = Place(c.at, c.shape == 1 ? glm::vec3(0, 45, 0) : glm::vec3(0));
    other.SetName("Other");
    if (c.shape == 0) other.AddComponent<SphereCollider>().radius = 0.5f;
    if (c.shape == 1) other.AddComponent<BoxCollider>().size = glm::vec3(1.0f);
    if (c.shape == 2) {
        auto& capsule = other.AddComponent<CapsuleCollider>();
        capsule.radius = 0.25f;
        capsule.height = 3.0f;
        capsule.direction = 0;
    }
    FixedStep();
    EXPECT_EQ(!log.empty(), c.touching);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerShapeTest,
    ::testing::Values(ShapeCase{"SpheresJustMeeting", 0, {0, 0, 1.0f}, true},
                      ShapeCase{"SpheresApart", 0, {0, 0, 1.01f}, false},
                      // A unit box turned 45° reaches 0.707 along z: its corner meets the ball.
                      ShapeCase{"TurnedBoxCornerIn", 1, {0, 0, 1.2f}, true},
                      ShapeCase{"TurnedBoxCornerShort", 1, {0, 0, 1.22f}, false},
                      ShapeCase{"BoxesBoundsOverlapButCornerMisses", 1, {0.9f, 0, 0.9f}, false},
                      // The capsule reaches 1.5 from its centre: its end meets the ball at x = 2.
                      ShapeCase{"CapsuleEndIn", 2, {1.99f, 0, 0}, true},
                      ShapeCase{"CapsuleEndShort", 2, {2.01f, 0, 0}, false},
                      ShapeCase{"CapsuleSideIn", 2, {0, 0, 0.74f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

constexpr int kRed = 10, kBlue = 11;

// The layer collision matrix is one for the whole program: every test leaves it as it found it.
class LayerCollisionTest : public TriggerContactTest {
protected:
    LayerCollisionTest() { engine::Physics::ResetLayerCollisions(); }
    ~LayerCollisionTest() override { engine::Physics::ResetLayerCollisions(); }

    SphereCollider& On(int layer, const char* name, const glm::vec3& at) {
        SphereCollider& ball = Member(name, at);
        ball.gameObject().SetLayer(layer);
        return ball;
    }
};

struct MatrixCase {
    const char* name;
    int layerA, layerB;
    std::vector<std::pair<int, int>> neverTouch;
    bool told;
};
void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.name;
}

class LayerMatrixTest : public LayerCollisionTest, public ::testing::WithParamInterface<MatrixCase> {};

}  // namespace

TEST_P(LayerMatrixTest, OnlyLayersThatMayTouchAreTold) {
    const MatrixCase& c = GetParam();
    for (const auto& [a, b] : c.neverTouch)
        engine::Physics::IgnoreLayerCollision(a, b);
    On(c.layerA, "A", {0, 0, 0});
    On(c.layerB, "B", {0, 0, 0.9f});
    FixedStep();
    EXPECT_EQ(!log.empty(), c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Matrix, LayerMatrixTest,
    ::testing::Values(MatrixCase{"SameLayerKeptApart", kRed, kRed, {{kRed, kRed}}, false},
                      MatrixCase{"OtherLayerStillTouches", kRed, kBlue, {{kRed, kRed}, {kBlue, kBlue}}, true},
                      MatrixCase{"PairKeptApart", kRed, kBlue, {{kRed, kBlue}}, false},
                      MatrixCase{"PairGivenTheOtherWayRound", kRed, kBlue, {{kBlue, kRed}}, false},
                      MatrixCase{"UntouchedPairOfOtherLayers", 0, kBlue, {{kRed, kBlue}}, true},
                      MatrixCase{
                          "OutOfRangeLayersChangeNothing", kRed, kRed, {{kRed, 32}, {-1, kRed}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerCollisionTest, ACrowdOnALayerKeptFromItselfMeetsOnlyTheOtherCrowd) {
    // Two packed crowds of three on one spot, and a wall-sized trigger of the red layer over them
    // all (it sits on the grid's large list): only red-blue pairs may ever be formed.
    engine::Physics::IgnoreLayerCollision(kRed, kRed);
    engine::Physics::IgnoreLayerCollision(kBlue, kBlue);
    for (const char* name : {"R1", "R2", "R3"})
        On(kRed, name, {0, 0, 0});
    for (const char* name : {"B1", "B2", "B3"})
        On(kBlue, name, {0, 0, 0.5f});
    BoxCollider& wall =
        Place({0, 0, 0}, glm::vec3(0.0f), glm::vec3(1.0f), "RedWall").AddComponent<BoxCollider>();
    wall.size = {400, 400, 400};
    wall.isTrigger = true;
    wall.gameObject().SetLayer(kRed);
    FixedStep();
    int redWithBlue = 0;
    for (const std::string& line : log) {
        const bool red = line[0] == 'R', blue = line[0] == 'B';
        const bool sawRed = line.find("saw R") != std::string::npos;
        EXPECT_TRUE((red && !sawRed) || (blue && sawRed)) << line;
        redWithBlue += red || blue;
    }
    EXPECT_EQ(redWithBlue, 2 * 3 * 3 + 3)
        << "every red one with every blue one, and the blues with the (silent) wall";

    engine::Physics::IgnoreLayerCollision(kRed, kRed, false);
    log.clear();
    FixedStep();
    EXPECT_EQ(log.size(), 2u * 3 + 3) << "allowed again, the reds begin touching each other and the wall";
}

TEST_F(LayerCollisionTest, TheMatrixComesFromData) {
    engine::Layers::SetName(kRed, "Red Crowd");
    std::string error;
    ASSERT_TRUE(engine::Physics::ReadSettings(
        R"({"about": "x", "layersThatNeverTouch": [["Red Crowd", "Red Crowd"], [11, 0]]})",
        "settings/Physics.json", error))
        << error;
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kRed, kRed));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(0, kBlue));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(kRed, kBlue));
    EXPECT_EQ(engine::Physics::LayerCollisionMask(kRed), ~engine::Layers::Mask(kRed));

    // A file read later replaces the whole matrix: what it does not list touches again.
    ASSERT_TRUE(
        engine::Physics::ReadSettings(R"({"layersThatNeverTouch": []})", "settings/Physics.json", error));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(kRed, kRed));
    engine::Layers::SetName(kRed, "");
}

TEST_F(LayerCollisionTest, BadSettingsAreRefusedWithTheirPlaceAndChangeNothing) {
    struct Bad {
        const char* text;
        const char* message;
    };
    const Bad cases[] = {
        {"{\"layersThatNeverTouch\": [[10, 10]", "P.json: not valid JSON"},
        {"[]", "P.json: the physics settings are an object"},
        {"{}", "P.json: layersThatNeverTouch is missing"},
        {"{\"layersThatNeverTouch\": {\"a\": 1}}",
         "P.json: layersThatNeverTouch is a list of pairs of layers"},
        {"{\"layersThatNeverTouch\": [[10, 10], [10]]}",
         "P.json: layersThatNeverTouch[1]: a pair is two layers, not [10]"},
        {"{\"layersThatNeverTouch\": [[10, \"Nowhere\"]]}",
         "P.json: layersThatNeverTouch[0]: no layer is named \"Nowhere\""},
        {"{\"layersThatNeverTouch\": [[32, 0]]}",
         "P.json: layersThatNeverTouch[0]: layer 32 is not one of 0 to 31"},
        {"{\"layersThatNeverTouch\": [[-1, 0]]}",
         "P.json: layersThatNeverTouch[0]: layer -1 is not one of 0 to 31"},
        {"{\"layersThatNeverTouch\": [[1.5, 0]]}",
         "P.json: layersThatNeverTouch[0]: a layer is a name or a number, not 1.5"},
    };
    engine::Physics::IgnoreLayerCollision(kBlue, kBlue);
    for (const Bad& bad : cases) {
        std::string error;
        EXPECT_FALSE(engine::Physics::ReadSettings(bad.text, "P.json", error)) << bad.text;
        EXPECT_EQ(error.rfind(bad.message, 0), 0u) << bad.text << " gave " << error;
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kBlue, kBlue))
            << bad.text << " changed the matrix";
        EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(kRed, kRed))
            << bad.text << " changed the matrix";
    }
    std::string error;
    EXPECT_FALSE(engine::Physics::LoadSettings("/nonexistent/Physics.json", "settings/Physics.json", error));
    EXPECT_EQ(error.rfind("settings/Physics.json: no such file", 0), 0u) << error;
}

TEST_F(LayerCollisionTest, ALayerChangedAtRunTimeCountsFromTheNextStep) {
    engine::Physics::IgnoreLayerCollision(kRed, kBlue);
    On(kRed, "A", {0, 0, 0});
    SphereCollider& b = On(kRed, "B", {0, 0, 5});
    FixedStep();  // apart: both layers kept in the physics world's copy
    b.gameObject().SetLayer(kBlue);
    b.transform().SetPosition({0, 0, 0.9f});
    FixedStep();
    EXPECT_TRUE(log.empty()) << "met on layers that never touch";
    b.gameObject().SetLayer(kRed);
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"A saw B", "B saw A"}));
}

// A destroyed member's memory outlives its frame (it is freed over the next ones), but it takes
// part in nothing from the frame it was destroyed in: no ray hits it, no contact begins with it,
// and a member made in its place touches as any other.
TEST_F(TriggerContactTest, ADestroyedMemberWaitingToBeFreedIsOutOfRaysAndContacts) {
    Member("Stayer", {0, 0, 0});
    std::vector<engine::Ref<GameObject>> crowd;
    for (int i = 0; i < 100; ++i)
        crowd.emplace_back(Member("Gone", {0, 0, 3.0f + 0.01f * static_cast<float>(i)}).gameObject());
    GameObject& root = GameObject::Create("Level");
    for (auto& m : crowd)
        m->transform().SetParent(&root.transform());
    FixedStep();
    ASSERT_GT(DistanceAlong({0, 0, 10}, {0, 0, -1}), 0.0f);
    log.clear();

    engine::Destroy(root);
    Step(0.001);
    EXPECT_NEAR(DistanceAlong({0, 0, 10}, {0, 0, -1}), 9.5f, 1e-4f) << "the ray reaches the stayer";
    for (auto& m : crowd)
        EXPECT_FALSE(m);
    Member("Newcomer", {0, 0, 0.9f});
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"Stayer saw Newcomer", "Newcomer saw Stayer"}));

    // Once the crowd's memory is given back the others are still in the physics world.
    for (int i = 0; i < 10; ++i)
        FixedStep();
    EXPECT_NEAR(DistanceAlong({0, 0, 10}, {0, 0, -1}), 8.6f, 1e-4f) << "the ray meets the newcomer";
    EXPECT_NEAR(DistanceAlong({0, 0, -10}, {0, 0, 1}), 9.5f, 1e-4f) << "and from behind, the stayer";
}

// While nothing moves, wakes or sleeps, a step only compares each collider's own fields with what
// it read before: every field a shape or a pair depends on must still be seen after such steps.
TEST_F(TriggerContactTest, AColliderChangedWhileEverythingRestsCountsAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(SphereCollider& a)> setUp;
        std::function<void(SphereCollider& a, GameObject& b)> change;
    };
    // A's extra trigger, from A's middle, first too short to reach B.
    const auto apartWith = [](auto extra) {
        return [extra](SphereCollider& a) {
            a.radius = 0.1f;
            extra(a.gameObject());
        };
    };
    const Case cases[] = {
        {"switched on, as a member's trigger after its delay", [](SphereCollider& a) { a.enabled = false; },
         [](SphereCollider& a, GameObject&) { a.enabled = true; }},
        {"made a trigger", [](SphereCollider& a) { a.isTrigger = false; },
         [](SphereCollider& a, GameObject&) { a.isTrigger = true; }},
        {"a ball grew", [](SphereCollider& a) { a.radius = 0.1f; },
         [](SphereCollider& a, GameObject&) { a.radius = 0.5f; }},
        {"a ball's centre came closer",
         [](SphereCollider& a) {
             a.center = {0, 0, -1};
         },
         [](SphereCollider& a, GameObject&) {
             a.center = {0, 0, 0};
         }},
        {"a box grew", apartWith([](GameObject& a) {
             auto& box = a.AddComponent<BoxCollider>();
             box.isTrigger = true;
             box.size = glm::vec3(0.1f);
         }),
         [](SphereCollider& a, GameObject&) {
             a.gameObject().GetComponent<BoxCollider>()->size = glm::vec3(2);
         }},
        {"a capsule grew longer", apartWith([](GameObject& a) {
             auto& capsule = a.AddComponent<CapsuleCollider>();
             capsule.isTrigger = true;
             capsule.radius = 0.1f;
             capsule.height = 0.2f;
             capsule.direction = 2;
         }),
         [](SphereCollider& a, GameObject&) { a.gameObject().GetComponent<CapsuleCollider>()->height = 2; }},
        {"a capsule turned to lie towards the other", apartWith([](GameObject& a) {
             auto& capsule = a.AddComponent<CapsuleCollider>();
             capsule.isTrigger = true;
             capsule.radius = 0.1f;
             capsule.height = 2.0f;
         }),
         [](SphereCollider& a, GameObject&) {
             a.gameObject().GetComponent<CapsuleCollider>()->direction = 2;
         }},
        {"given a body", [](SphereCollider&) {},
         [](SphereCollider&, GameObject& b) { b.AddComponent<Rigidbody>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // A is a trigger with a body (but in the last case), B neither; 0.9 apart, both balls 0.5.
        SphereCollider& a = Member("A", {0, 0, 0}, true, std::string(c.what) != "given a body");
        SphereCollider& b = Member("B", {0, 0, 0.9f}, false, false);
        c.setUp(a);
        for (int i = 0; i < 3; ++i)
            FixedStep();
        ASSERT_TRUE(log.empty());
        c.change(a, b.gameObject());
        FixedStep();
        std::sort(log.begin(), log.end());  // an added collider was made after B's: B hears first
        EXPECT_EQ(log, (std::vector<std::string>{"A saw B", "B saw A"}));
        world().DestroyImmediate(a.gameObject());
        world().DestroyImmediate(b.gameObject());
    }
}
