#include <engine/core/Ref.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "EngineFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

using Journal = std::vector<std::string>;

Journal Without(const Journal& j, const std::string& hook) {
    Journal out;
    for (const auto& line : j)
        if (line.find(hook) == std::string::npos) out.push_back(line);
    return out;
}

}  // namespace

TEST_F(EngineTest, FirstFrameRunsHooksInFrameOrderAndCreationOrder) {
    GameObject& a = GameObject::Create("A");
    a.AddComponent<Recorder>(&journal, "A");
    GameObject& b = GameObject::Create("B");
    b.AddComponent<Recorder>(&journal, "B");
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    journal.clear();
    Step(0.02);  // exactly one fixed step
    EXPECT_EQ(journal, (Journal{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update",
                                "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

// The frame walks lists of the behaviours that are enabled and have the hook; switching objects
// off and on (as the pool does) must not change who runs first, and a hook may change the lists.
TEST_F(EngineTest, StepsKeepCreationOrderThroughDisablingAndChangesMadeByHooks) {
    struct Toggler : engine::Script<Toggler> {
        Ref<GameObject> target;
        bool on = true;
        void Update() override {
            if (target) target->SetActive(on);
        }
    };
    struct UpdateOnly : engine::Script<UpdateOnly> {  // has no FixedUpdate or LateUpdate
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject& a = GameObject::Create("A");
    a.AddComponent<Recorder>(&journal, "A");
    GameObject& b = GameObject::Create("B");
    b.AddComponent<Recorder>(&journal, "B");
    GameObject& c = GameObject::Create("C");
    c.AddComponent<Recorder>(&journal, "C");
    UpdateOnly& plain = GameObject::Create("Plain").AddComponent<UpdateOnly>();
    Step(0.001);

    // Out and back in: A still comes before B and C.
    a.SetActive(false);
    b.GetComponent<Recorder>()->SetEnabled(false);
    a.SetActive(true);
    b.GetComponent<Recorder>()->SetEnabled(true);
    journal.clear();
    Step(0.02);
    EXPECT_EQ(Without(Without(journal, "Enable"), "Disable"),
              (Journal{"A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate", "A.Update", "B.Update", "C.Update",
                       "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));

    // A toggler made after C switches C off from its Update, and C gets no steps. Switched on
    // again from there, C has missed that frame's Update (it comes before the toggler), and its
    // LateUpdate comes back at once.
    Toggler& toggler = GameObject::Create("Toggler").AddComponent<Toggler>();
    toggler.target = Ref<GameObject>(c);
    toggler.on = false;
    Step(0.001);  // the toggler starts
    journal.clear();
    Step(0.001);
    EXPECT_EQ(Without(Without(journal, "Enable"), "Disable"),
              (Journal{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    toggler.on = true;
    journal.clear();
    Step(0.001);
    EXPECT_EQ(Without(Without(journal, "Enable"), "Disable"),
              (Journal{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
    EXPECT_EQ(plain.updates, 5) << "a behaviour with only an Update still gets every Update";

    // A hook that destroys its own object at once: the pass goes on with the next behaviour.
    struct SelfDestroyer : engine::Script<SelfDestroyer> {
        void Update() override { engine::World::Current().DestroyImmediate(gameObject()); }
    };
    toggler.target = {};
    GameObject::Create("Doomed").AddComponent<SelfDestroyer>();
    GameObject& after = GameObject::Create("After");
    after.AddComponent<Recorder>(&journal, "After");
    Step(0.001);
    journal.clear();
    Step(0.001);
    EXPECT_EQ(engine::Count<SelfDestroyer>(), 0);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "After.Update"), journal.end());
}

// A pooled object comes back after most of the step lists' entries left: the lists have closed
// their empty places and taken newcomers in since, so the places the behaviours remember are stale.
// Each is still stepped once, in creation order, and leaving again takes off only itself.
// A step walk asks for the memory of the behaviours a few places ahead of the one it visits. A
// hook that destroys, switches off or brings back a behaviour near those places, before or after
// the visited one, leaves every other behaviour stepped exactly once, in order, and the changed
// one as if the walk had not looked ahead.
TEST_F(EngineTest, HooksChangingBehavioursAroundTheWalkLeaveEveryOtherSteppedOnce) {
    enum class Change { Destroy, Disable, Enable };
    struct Case {
        int offset;  // from the hook's own place; negative: already stepped this frame
        Change change;
        bool targetSteppedAfter;  // in the frame of the change
    };
    const Case cases[] = {
        {1, Change::Destroy, false}, {7, Change::Destroy, false},  {8, Change::Destroy, false},
        {9, Change::Destroy, false}, {16, Change::Destroy, false}, {17, Change::Destroy, false},
        {-3, Change::Destroy, true}, {8, Change::Disable, false},  {16, Change::Disable, false},
        {8, Change::Enable, true},   {16, Change::Enable, true},   {-8, Change::Enable, false},
    };
    struct Changer : engine::Script<Changer> {
        Ref<GameObject> target;
        Change change = Change::Destroy;
        void Update() override {
            if (!target) return;
            if (change == Change::Destroy)
                engine::World::Current().DestroyImmediate(*target);
            else
                target->GetComponent<Recorder>()->SetEnabled(change == Change::Enable);
            target = {};
        }
    };
    constexpr int kCount = 40, kChanger = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "offset " << c.offset << ", change " << static_cast<int>(c.change));
        journal.clear();
        std::vector<GameObject*> objects;
        Changer* changer = nullptr;
        for (int i = 0; i < kCount; ++i) {
            objects.push_back(&GameObject::Create("R" + std::to_string(i)));
            if (i == kChanger)
                changer = &objects.back()->AddComponent<Changer>();
            else
                objects.back()->AddComponent<Recorder>(&journal, "R" + std::to_string(i));
        }
        GameObject& target = *objects[static_cast<std::size_t>(kChanger + c.offset)];
        Step(0.001);  // every behaviour starts
        if (c.change == Change::Enable) target.GetComponent<Recorder>()->SetEnabled(false);
        changer->target = Ref<GameObject>(target);
        changer->change = c.change;
        journal.clear();
        Step(0.001);
        Journal expected;
        for (int i = 0; i < kCount; ++i) {
            if (i == kChanger) continue;
            if (i == kChanger + c.offset && !c.targetSteppedAfter) continue;
            expected.push_back("R" + std::to_string(i) + ".Update");
        }
        Journal updates;
        for (const auto& line : journal)
            if (line.ends_with(".Update")) updates.push_back(line);
        EXPECT_EQ(updates, expected);
        for (GameObject* object : objects)
            if (object != &target || c.change != Change::Destroy)
                engine::World::Current().DestroyImmediate(*object);
    }
}

TEST_F(EngineTest, ABehaviourBackAfterItsStepListMovedOnIsSteppedOnceInOrder) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(&GameObject::Create("R" + std::to_string(i)));
        objects.back()->AddComponent<Recorder>(&journal, "R" + std::to_string(i));
    }
    Step(0.001);
    for (int i = 0; i < 5; ++i)
        objects[static_cast<std::size_t>(i)]->SetActive(false);
    Step(0.001);  // more than half the places are empty: this walk closes them
    GameObject& late = GameObject::Create("R6");
    late.AddComponent<Recorder>(&journal, "R6");
    Step(0.001);
    objects[2]->SetActive(true);  // its old place is gone: it goes back in between
    objects[5]->SetActive(false);
    objects[5]->SetActive(true);
    objects[2]->SetActive(false);
    objects[2]->SetActive(true);
    journal.clear();
    Step(0.001);
    const auto updates = [&] {
        Journal out;
        for (const auto& line : journal)
            if (line.ends_with(".Update")) out.push_back(line);
        return out;
    };
    EXPECT_EQ(updates(), (Journal{"R2.Update", "R5.Update", "R6.Update"}));
    objects[5]->SetActive(false);
    journal.clear();
    Step(0.001);
    EXPECT_EQ(updates(), (Journal{"R2.Update", "R6.Update"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    GameObject::Create("A").AddComponent<Recorder>(&journal, "A");
    struct Case {
        float timeScale;
        double frameSeconds;
        int fixedSteps;
    };
    // In sequence: the 0.01 s left over by the first frame completes a step in the second.
    for (const Case c : {Case{1.0f, 0.05, 2}, Case{1.0f, 0.01, 1}, Case{0.5f, 0.08, 2}, Case{0.0f, 0.2, 0},
                         Case{1.0f, 5.0, 16}}) {  // a 5 s stall counts as 1/3 s
        engine::Time::SetTimeScale(c.timeScale);
        journal.clear();
        Step(c.frameSeconds);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.FixedUpdate"), c.fixedSteps)
            << "timeScale " << c.timeScale << ", frame " << c.frameSeconds;
    }
}

TEST_F(EngineTest, ClockReadsScaledUnscaledAndFixedValues) {
    struct Probe : engine::Script<Probe> {
        float fixedDelta = -1, updateDelta = -1;
        void FixedUpdate() override { fixedDelta = engine::Time::deltaTime(); }
        void Update() override { updateDelta = engine::Time::deltaTime(); }
    };
    Probe& probe = GameObject::Create().AddComponent<Probe>();
    engine::Time::SetTimeScale(0.5f);
    Step(0.1);
    EXPECT_FLOAT_EQ(probe.fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(probe.updateDelta, 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::realtimeSinceStartup(), 0.1f);
    engine::Time::SetTimeScale(-3.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(EngineTest, ActivationWakesLateAndDisablingCallsOnDisable) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&parent.transform());
    parent.SetActive(false);
    child.AddComponent<Recorder>(&journal, "C");
    EXPECT_TRUE(journal.empty()) << "no Awake while the parent is inactive";
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"C.Awake", "C.OnEnable"}));
    journal.clear();
    child.GetComponent<Recorder>()->SetEnabled(false);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"C.OnDisable"})) << "a disabled behaviour is not re-enabled by its object";
    journal.clear();
    child.GetComponent<Recorder>()->SetEnabled(true);
    Step(0.001);
    EXPECT_EQ(journal, (Journal{"C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));
}

namespace {

// Wakes another tree from its own Awake, as a spawner woken with its level does.
class WakesOther : public engine::Script<WakesOther> {
public:
    GameObject* other = nullptr;
    void Awake() override {
        if (other) other->SetActive(true);
    }
};

}  // namespace

// Waking a tree calls hooks that may wake other trees, each in turn calling more: every tree woken
// on the way ends fully awake, and the one woken first goes on where it stopped.
TEST_F(EngineTest, AnAwakeThatWakesOtherTreesLeavesEveryTreeAwake) {
    GameObject& first = GameObject::Create("First");
    GameObject& second = GameObject::Create("Second");
    GameObject& third = GameObject::Create("Third");
    for (GameObject* tree : {&first, &second, &third})
        tree->SetActive(false);
    const auto child = [&](GameObject& parent, const char* label) -> GameObject& {
        GameObject& c = GameObject::Create(label);
        c.transform().SetParent(&parent.transform());
        c.AddComponent<Recorder>(&journal, label);
        return c;
    };
    child(first, "F1").AddComponent<WakesOther>().other = &second;
    child(first, "F2");
    child(second, "S1").AddComponent<WakesOther>().other = &third;
    child(second, "S2");
    child(third, "T1");

    first.SetActive(true);
    EXPECT_EQ(Without(journal, "OnEnable"),
              (Journal{"F1.Awake", "S1.Awake", "T1.Awake", "S2.Awake", "F2.Awake"}));
    for (GameObject* tree : {&first, &second, &third})
        for (engine::Transform* c : tree->transform().children())
            EXPECT_TRUE(c->gameObject().activeInHierarchy()) << c->gameObject().name();
}

TEST_F(EngineTest, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    struct Killer : engine::Script<Killer> {
        Ref<GameObject> victim;
        bool seenAfterDestroy = false;
        void Update() override {
            engine::Destroy(*victim);
            seenAfterDestroy = static_cast<bool>(victim);
        }
    };
    GameObject& victim = GameObject::Create("Victim");
    Recorder& recorder = victim.AddComponent<Recorder>(&journal, "V");
    GameObject& child = GameObject::Create("VictimChild");
    child.transform().SetParent(&victim.transform());
    Ref<GameObject> victimRef(victim), childRef(child);
    Ref<Recorder> recorderRef(recorder);
    Killer& killer = GameObject::Create("Killer").AddComponent<Killer>();
    killer.victim = victimRef;

    Step(0.001);
    EXPECT_TRUE(killer.seenAfterDestroy) << "the object is still there until the end of the frame";
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(Without(journal, "Update"),
              (Journal{"V.Awake", "V.OnEnable", "V.Start", "V.OnDisable", "V.OnDestroy"}));
    EXPECT_EQ(engine::Count<Recorder>(), 0);
}

TEST_F(EngineTest, ACopyJoinsItsParentsSceneOrTheLoadedOneAndWakesBeforeItReturns) {
    GameObject& kept = GameObject::Create("Kept");
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&kept.transform());
    child.AddComponent<Recorder>(&journal, "Original");
    engine::KeepAcrossScenes(kept);
    journal.clear();

    GameObject& copy = engine::Instantiate(kept);
    EXPECT_EQ(&copy.scene(), &world().loadedScene()) << "without a parent: the loaded scene";
    EXPECT_EQ(copy.name(), "Kept(Clone)");
    EXPECT_EQ(copy.transform().GetChild(0)->gameObject().name(), "Child") << "only the root is renamed";
    EXPECT_EQ(journal, (Journal{"Original.Awake", "Original.OnEnable"}))
        << "the copy woke inside Instantiate";

    GameObject& underKept = engine::Instantiate(child, &kept.transform());
    EXPECT_EQ(&underKept.scene(), &world().persistentScene()) << "with a parent: the parent's scene";
}

TEST_F(EngineTest, DestroyImmediateInsideAFrameRunsTheHooksAndEmptiesRefsAtOnce) {
    struct Remover : engine::Script<Remover> {
        Ref<GameObject> victim;
        bool goneAtOnce = false;
        void Update() override {
            if (!victim) return;
            engine::World::Current().DestroyImmediate(*victim);
            goneAtOnce = !victim;
        }
    };
    GameObject& victim = GameObject::Create("Victim");
    victim.AddComponent<Recorder>(&journal, "V");
    Remover& remover = GameObject::Create("Remover").AddComponent<Remover>();
    remover.victim = Ref<GameObject>(victim);

    Step(0.001);
    EXPECT_TRUE(remover.goneAtOnce);
    EXPECT_EQ(Without(journal, "Update"),
              (Journal{"V.Awake", "V.OnEnable", "V.Start", "V.OnDisable", "V.OnDestroy"}));
}

TEST_F(EngineTest, FindAndCountSeeLiveActiveComponentsInCreationOrder) {
    GameObject& first = GameObject::Create("First");
    first.AddComponent<Recorder>();
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<Recorder>();
    GameObject& kept = GameObject::Create("Kept");
    kept.AddComponent<Recorder>();
    world().KeepAcrossScenes(kept);

    EXPECT_EQ(&engine::Find<Recorder>()->gameObject(), &first);
    EXPECT_EQ(engine::Count<Recorder>(), 3);
    first.SetActive(false);
    EXPECT_EQ(&engine::Find<Recorder>()->gameObject(), &second);
    EXPECT_EQ(engine::Count<Recorder>(true), 3);

    ASSERT_TRUE(world().LoadSceneFromText(R"({"objects": []})", "Empty.scene.json"));
    ASSERT_EQ(engine::FindAll<Recorder>().size(), 1u) << "only the persistent object survives a scene load";
    EXPECT_EQ(engine::FindAll<Recorder>()[0]->gameObject().name(), "Kept");
}

namespace {

// Classes found by a base, by an interface that is not a component, and by their own class, with
// the interface first in the bases so that a cast must move the pointer.
class Named {
public:
    virtual ~Named() = default;
    virtual std::string Label() const = 0;
};
class Piece : public engine::Script<Piece> {};
class Knight : public Named, public engine::Script<Knight, Piece> {
public:
    std::string Label() const override { return "knight"; }
};
class Rook : public engine::Script<Rook, Piece> {};
class Flag : public Named, public engine::Script<Flag> {
public:
    std::string Label() const override { return "flag"; }
};

}  // namespace

// Find and GetComponent keep each class's answer: the same class asked again, or asked about
// another base, must come out as the first time, and a hit must be the component itself.
TEST_F(EngineTest, FindsByBaseOrInterfaceGiveTheComponentsThemselves) {
    GameObject& board = GameObject::Create("Board");
    Rook& rook = board.AddComponent<Rook>();
    Knight& knight = board.AddComponent<Knight>();
    Flag& flag = GameObject::Create("Pole").AddComponent<Flag>();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first asked" : "asked again");
        EXPECT_EQ(engine::FindAll<Piece>(), (std::vector<Piece*>{&rook, &knight}));
        EXPECT_EQ(engine::FindAll<Knight>(), (std::vector<Knight*>{&knight}));
        const std::vector<Named*> named = engine::FindAll<Named>();
        ASSERT_EQ(named.size(), 2u);
        EXPECT_EQ(named[0], static_cast<Named*>(&knight));
        EXPECT_EQ(named[1]->Label(), "flag");
        EXPECT_EQ(board.GetComponent<Named>(), static_cast<Named*>(&knight));
        EXPECT_EQ(board.GetComponent<Piece>(), &rook);
        EXPECT_EQ(flag.gameObject().GetComponent<Piece>(), nullptr);
        EXPECT_EQ(engine::Find<Flag>(), &flag);
    }
}

TEST_F(EngineTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("Child");
    child.transform().SetPosition({10, 0, 5});

    child.transform().SetParent(&parent.transform(), true);
    const glm::vec3 kept = child.transform().position();
    EXPECT_NEAR(kept.x, 10, 1e-4);
    EXPECT_NEAR(kept.z, 5, 1e-4);
    EXPECT_NEAR(child.transform().lossyScale().x, 1, 1e-4);
    EXPECT_NEAR(glm::length(child.transform().InverseTransformPoint(kept)), 0, 1e-4);

    child.transform().SetParent(nullptr, true);
    child.transform().SetParent(&parent.transform(), false);  // local (10,0,5) now rotated, scaled, moved
    const glm::vec3 moved = child.transform().position();
    EXPECT_NEAR(moved.x, 10 + 2 * 5, 1e-3);  // +z turned by 90° about y points along +x
    EXPECT_NEAR(moved.z, -2 * 10, 1e-3);

    engine::ConsoleCapture console;
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr) << "a cycle is refused";
    EXPECT_EQ(console.lines().size(), 1u);
}

// The physics world reads a collider's shape again only when the stamp moved: a change must move
// it for the whole tree below, and setting the value already there (an animation pose holding a
// limb still) must not.
TEST_F(EngineTest, ChangesMoveTheStampBelowAndSettingTheSameValueDoesNot) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&parent.transform(), false);
    engine::Transform& p = parent.transform();
    const auto stamps = [&] { return std::pair(p.changeStamp(), child.transform().changeStamp()); };
    (void)child.transform().position();  // read: the cache is fresh

    auto before = stamps();
    p.SetLocalPosition(p.localPosition());
    p.SetLocalRotation(p.localRotation());
    p.SetLocalScale(p.localScale());
    EXPECT_EQ(stamps(), before) << "the same values again change nothing";

    p.SetLocalPosition({1, 2, 3});
    EXPECT_NE(stamps().first, before.first);
    EXPECT_NE(stamps().second, before.second) << "the child moved with its parent";
    EXPECT_EQ(child.transform().position(), glm::vec3(1, 2, 3));
    (void)child.transform().position();
    before = stamps();
    p.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)) * 3.0f);  // normalised before comparing
    const auto turned = stamps();
    EXPECT_NE(turned.second, before.second);
    p.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    EXPECT_EQ(stamps(), turned) << "the same rotation, once normalised";
}

TEST_F(EngineTest, ASpecialTransformTakesThePlainOnesPlaceInTheHierarchy) {
    struct Special : engine::Script<Special, engine::Transform> {};
    GameObject& parent = GameObject::Create("Parent");
    GameObject& middle = GameObject::Create("Middle");
    GameObject& child = GameObject::Create("Child");
    middle.transform().SetParent(&parent.transform());
    child.transform().SetParent(&middle.transform());
    middle.transform().SetLocalPosition({1, 2, 3});

    Recorder& before = middle.AddComponent<Recorder>(&journal, "Before");
    Special& special = middle.AddComponent<Special>();
    EXPECT_EQ(&middle.transform(), &special);
    EXPECT_EQ(&before.transform(), &special) << "a component made before it moves with it";
    EXPECT_EQ(&middle.AddComponent<Recorder>(&journal, "After").transform(), &special);
    EXPECT_EQ(middle.components().size(), 3u);
    EXPECT_EQ(special.localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(special.parent(), &parent.transform());
    EXPECT_EQ(parent.transform().GetChild(0), &special);
    EXPECT_EQ(child.transform().parent(), &special);
    EXPECT_EQ(world().loadedScene().FindObject("Parent/Middle/Child"), &child);

    GameObject& copy = engine::Instantiate(middle);
    ASSERT_NE(copy.GetComponent<Special>(), nullptr);
    for (const auto& component : copy.components())
        EXPECT_EQ(&component->transform(), copy.GetComponent<Special>())
            << component->ClassName() << " of the copy reads the copy's transform";
}

// A game that plays level after level never reads its scene's whole list: objects made and destroyed
// must not leave their empty places behind, and those that stay keep their order and can still go.
TEST_F(EngineTest, ObjectsThatComeAndGoLeaveNoPilesOfEmptyPlacesInTheirScene) {
    const engine::Scene& scene = world().loadedScene();
    const std::size_t before = scene.places();
    GameObject& first = GameObject::Create("First");
    std::vector<Ref<GameObject>> alive;
    for (int i = 0; i < 20'000; ++i) {
        alive.emplace_back(GameObject::Create("Brief"));
        if (alive.size() > 50) {
            world().DestroyImmediate(*alive.front());
            alive.erase(alive.begin());
        }
        ASSERT_LE(scene.places(), 2 * (before + 1 + alive.size()) + 1) << "after object " << i;
    }
    GameObject& last = GameObject::Create("Last");
    world().DestroyImmediate(*alive[10]);  // its place moved when the list was closed
    EXPECT_FALSE(alive[10]);

    std::vector<std::string> names;
    for (const auto& object : scene.objects())
        names.push_back(object->name());
    ASSERT_EQ(names.size(), before + 51);
    EXPECT_EQ(names[before], "First");
    EXPECT_EQ(names.back(), "Last");
    EXPECT_EQ(&scene.objects()[before + 11]->transform(), &alive[11]->transform()) << "creation order kept";
    EXPECT_EQ(&last.scene(), &scene);
    EXPECT_EQ(&first.scene(), &scene);
}

// A destroyed tree leaves the running world in the frame that destroyed it, but its memory is
// given back over the frames after (a level of hundreds of members would otherwise take a frame
// to free). Nothing waits forever: whatever is left goes with the World.
TEST_F(EngineTest, ADestroyedTreeIsGoneAtOnceAndItsMemoryFollowsWithinAFewFrames) {
    struct Counted : engine::Script<Counted> {
        int* freed = nullptr;
        ~Counted() override { ++*freed; }
    };
    constexpr int kMembers = 300;
    int freed = 0;
    const auto makeLevel = [&] {
        GameObject& level = GameObject::Create("Level");
        for (int i = 0; i < kMembers; ++i) {
            GameObject& member = GameObject::Create("Member");
            member.transform().SetParent(&level.transform());
            member.AddComponent<Counted>().freed = &freed;
        }
        return Ref<GameObject>(level);
    };

    Ref<GameObject> first = makeLevel();
    Ref<Counted> oneMember(first->transform().GetChild(0)->gameObject().GetComponent<Counted>());
    engine::Destroy(*first);
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(oneMember) << "a Ref to a member waiting to be freed reads empty";
    EXPECT_EQ(engine::Count<Counted>(), 0);
    EXPECT_EQ(world().loadedScene().rootObjects().size(), 0u);
    const Ref<GameObject> newcomer(GameObject::Create("Newcomer"));
    EXPECT_FALSE(first) << "a newcomer taking the old one's place in the object table is not the old one";
    EXPECT_TRUE(newcomer);

    Steps(kMembers);
    EXPECT_EQ(freed, kMembers) << "every member freed some frames later";

    // Level after level, nothing piles up, and the World's end frees what still waits.
    for (int round = 0; round < 3; ++round) {
        engine::Destroy(*makeLevel());
        Step();
    }
    Steps(3 * kMembers);
    EXPECT_EQ(freed, 4 * kMembers);

    // A game that destroys more each frame than is freed in one: what waits stops growing.
    int made = 0;
    const int freedBefore = freed;
    const auto waitingAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++made) {
            engine::Destroy(*makeLevel());
            Step();
        }
        return made * kMembers - (freed - freedBefore);
    };
    const int waiting = waitingAfter(60);
    EXPECT_GT(waiting, 0);
    EXPECT_EQ(waitingAfter(60), waiting);
    Steps(1000);
    EXPECT_EQ(freed - freedBefore, made * kMembers);

    const int beforeTheEnd = freed;
    engine::World::Current().DestroyImmediate(*makeLevel());
    EXPECT_LT(freed, beforeTheEnd + kMembers);
    EXPECT_EQ(engine::Count<Counted>(), 0);
    EndWorld();
    EXPECT_EQ(freed, beforeTheEnd + kMembers);
}
