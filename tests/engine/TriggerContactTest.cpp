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
