// The pose renderer draws a character's parts where child objects posed by the same animator would
// stand, shows only the models whose animator is enabled, and keeps see-through parts apart.

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/matrix_access.hpp>

#include <engine/anim/Animator.h>
#include <engine/anim/PoseRenderer.h>
#include <engine/core/Transform.h>
#include <engine/data/AssetStore.h>
#include <engine/render/Material.h>
#include <engine/start/EngineStart.h>

#include "EngineFixture.h"

using engine::Animator;
using engine::GameObject;
using engine::PoseModel;
using engine::PosePart;
using engine::PoseRenderer;

namespace {

// One call of ForEachPart's callback, kept for checking afterwards. Colour and matrix are copies;
// the mesh is held by address, which is enough to tell one built-in mesh from another.
struct Drawn {
    const engine::MeshData* mesh;
    engine::Color color;
    glm::mat4 matrix;
    bool mirrored;
};

class PoseRendererTest : public EngineTest {
protected:
    PoseRendererTest() { engine::StartEngine(world(), engine::EngineSystems::Headless); }

    // "Idle" stands first, and an animator given these states and no defaultState is found in
    // "Idle" further down, so the order of the list matters. The number after the name is the
    // state's length: states[0].length reads 1.6.
    static void Machine(Animator& animator) {
        animator.states = {{"Idle", 1.6f, true, "idle", ""},
                           {"Run", 0.55f, true, "run", ""},
                           {"Attack", 0.5f, false, "attack", ""}};
    }
    // An animator running "Run" on `unit`, which is left asleep so that its renderer can be set up
    // before it wakes.
    static Animator& Runner(GameObject& unit) {
        unit.SetActive(false);
        Animator& animator = unit.AddComponent<Animator>();
        Machine(animator);
        // With "Run" as the default, a plain Step moves the limbs; no Play or trigger is needed
        // first.
        animator.defaultState = "Run";
        return animator;
    }
    // Collects what the renderer hands out in the order it comes, so a test can index the result
    // as it listed the parts. With the default scale a model comes with its own parts and not a
    // level's; pass a Flat scale to ask for a size in pixels.
    static std::vector<Drawn> Parts(const PoseRenderer& renderer, bool seeThrough = false,
                                    const engine::ScreenScale& scale = {}) {
        std::vector<Drawn> drawn;
        renderer.ForEachPart(seeThrough, scale,
                             [&](const engine::MeshData& mesh, const engine::Color& color,
                                 const glm::mat4& matrix, bool mirrored) {
                                 drawn.push_back({&mesh, color, matrix, mirrored});
                             });
        return drawn;
    }
    // The greatest length among the four column differences, so a wrong axis and a wrong position
    // both count under one bound. Two matrices alike but for a shift of 0.3 along x give 0.3.
    static float Distance(const glm::mat4& a, const glm::mat4& b) {
        float most = 0.0f;
        for (int c = 0; c < 4; ++c)
            most = std::max(most, glm::length(a[c] - b[c]));
        return most;
    }

    // The three colours differ, so a drawn colour tells which material it came from. The alpha of
    // 0.5 is what puts a glass part among the see-through ones; the other two are opaque.
    engine::Material cloth{engine::Color(0.2f, 0.4f, 0.9f, 1.0f)};
    engine::Material skin{engine::Color(1.0f, 0.8f, 0.6f, 1.0f)};
    engine::Material glass{engine::Color(1.0f, 1.0f, 1.0f, 0.5f)};
};

// A runner's six parts, as the crowd member has them, at odd places and sizes so an order mistake
// in the matrices shows.
const struct {
    // Serves both set-ups: as the name of the child object, which Find looks up, and as the limb
    // of the part.
    const char* limb;
    // Relative to the model, with the position at the middle of the box: the left leg, at height
    // 0.18 and 0.36 tall, reaches from 0 to 0.36.
    glm::vec3 position, scale;
} kParts[] = {{"LeftLeg", {-0.09f, 0.18f, 0.01f}, {0.12f, 0.36f, 0.13f}},
              {"RightLeg", {0.09f, 0.18f, 0}, {0.12f, 0.36f, 0.12f}},
              {"Body", {0, 0.52f, -0.02f}, {0.32f, 0.34f, 0.2f}},
              {"Head", {0, 0.82f, 0}, {0.2f, 0.21f, 0.2f}},
              {"LeftArm", {-0.22f, 0.52f, 0}, {0.09f, 0.32f, 0.1f}},
              {"RightArm", {0.22f, 0.5f, 0}, {0.09f, 0.32f, 0.09f}}};

}  // namespace

TEST_F(PoseRendererTest, PartsStandWhereChildObjectsPosedByTheSameAnimatorWould) {
    // The same character twice under one placed and turned parent: once with a child object per
    // part under a mirrored model object, once as data on one object with a mirrored model scale.
    GameObject& crowd = GameObject::Create("Crowd");
    // The shared parent is moved and turned so that a part matrix which left the parent out, or
    // applied it on the wrong side, could not match.
    crowd.transform().SetPosition({3, 0, 5});
    crowd.transform().SetLocalEulerAngles({0, 180, 0});

    GameObject& oldRoot = GameObject::Create("Old");
    oldRoot.transform().SetParent(&crowd.transform(), false);
    oldRoot.transform().SetLocalPosition({1, 0, 2});
    oldRoot.transform().SetLocalScale(glm::vec3(0.7f));
    GameObject& model = GameObject::Create("Model");
    model.transform().SetParent(&oldRoot.transform(), false);
    // Here the mirror sits on an object of its own between the root and the parts. In the data
    // version the model's scale has to act at the same place: after the part's own matrix, before
    // the root's.
    model.transform().SetLocalScale({-1, 1, 1});
    for (const auto& p : kParts) {
        GameObject& part = GameObject::Create(p.limb);
        part.transform().SetParent(&model.transform(), false);
        part.transform().SetLocalPosition(p.position);
        part.transform().SetLocalScale(p.scale);
    }
    // Off while the animator gets its states, so that it wakes with them in place; newRoot is
    // handled the same way.
    model.SetActive(false);
    Machine(model.AddComponent<Animator>());
    model.SetActive(true);
    Animator& childPosed = *model.GetComponent<Animator>();

    GameObject& newRoot = GameObject::Create("New");
    newRoot.transform().SetParent(&crowd.transform(), false);
    newRoot.transform().SetLocalPosition({1, 0, 2});
    newRoot.transform().SetLocalScale(glm::vec3(0.7f));
    newRoot.SetActive(false);
    Animator& drawn = newRoot.AddComponent<Animator>();
    Machine(drawn);
    PoseModel look{&drawn, {-1, 1, 1}, {}, {}};
    // The parts go in in the order of kParts, which is what lets parts[i] be compared with
    // kParts[i] below. Writing goes through edit() because the list can be shared between copies.
    for (const auto& p : kParts)
        look.parts.edit().push_back({p.limb, engine::BuiltinMesh::Box, &cloth, p.position, p.scale});
    PoseRenderer& renderer = newRoot.AddComponent<PoseRenderer>();
    renderer.models = {look};
    newRoot.SetActive(true);

    const struct {
        const char* state;
        double seconds;
    } cases[] = {{"Run", 0.1}, {"Run", 0.37}, {"Idle", 0.5}, {"Attack", 0.2}, {"Attack", 0.45}};
    // Both animators get the same Play and Step calls, so they stay at the same time in the same
    // state however the cases follow one another.
    for (const auto& c : cases) {
        childPosed.Play(c.state);
        drawn.Play(c.state);
        childPosed.Step(static_cast<float>(c.seconds));
        drawn.Step(static_cast<float>(c.seconds));
        const std::vector<Drawn> parts = Parts(renderer);
        // Ends the test on a wrong count, since the loop below indexes both lists with i.
        ASSERT_EQ(parts.size(), std::size(kParts)) << c.state;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const glm::mat4 expected = model.transform().Find(kParts[i].limb)->localToWorldMatrix();
            EXPECT_LT(Distance(parts[i].matrix, expected), 1e-5f)
                << c.state << " at " << c.seconds << " s: " << kParts[i].limb;
            // One negative factor among three flips the handedness; the half turn of the parent
            // and the even scale of 0.7 do not change that.
            EXPECT_TRUE(parts[i].mirrored) << kParts[i].limb;
            EXPECT_EQ(parts[i].mesh, &engine::GetBuiltinMesh(engine::BuiltinMesh::Box));
        }
    }
    // The legs really swing while running: the comparison above is not of two still models.
    childPosed.Play("Run");
    drawn.Play("Run");
    // Only the drawn animator is stepped here, so the two come apart: the distance that had to
    // stay under 1e-5 must now exceed 0.01.
    drawn.Step(0.1f);
    EXPECT_GT(Distance(Parts(renderer)[0].matrix, model.transform().Find("LeftLeg")->localToWorldMatrix()),
              0.01f);
}

// Two animators on one object each own a model of the same renderer, and switching the animators
// on and off chooses the look.
TEST_F(PoseRendererTest, OnlyModelsWhoseAnimatorIsEnabledShowAndSeeThroughPartsComeApart) {
    GameObject& unit = GameObject::Create("Unit");
    unit.SetActive(false);
    Animator& first = unit.AddComponent<Animator>();
    Animator& second = unit.AddComponent<Animator>();
    second.SetEnabled(false);
    PoseRenderer& renderer = unit.AddComponent<PoseRenderer>();
    // The second model mixes an opaque part, a see-through one and one without material, so a
    // single model has something for both passes.
    renderer.models = {{&first,
                        glm::vec3(1.0f),
                        {{"Body", engine::BuiltinMesh::Box, &cloth, {0, 0.5f, 0}, glm::vec3(0.3f)}},
                        {}},
                       {&second,
                        glm::vec3(1.0f),
                        {{"Body", engine::BuiltinMesh::Sphere, &skin, {0, 0.5f, 0}, glm::vec3(0.3f)},
                         {"Head", engine::BuiltinMesh::Sphere, &glass, {0, 0.8f, 0}, glm::vec3(0.2f)},
                         {"Head", engine::BuiltinMesh::Box, nullptr, {0, 0.9f, 0}, glm::vec3(0.1f)}},
                        {}}};
    unit.SetActive(true);

    struct Case {
        const char* what;
        bool firstOn, secondOn, seeThrough;
        std::vector<engine::Color> colors;
    };
    const Case cases[] = {
        {"the first look", true, false, false, {cloth.color}},
        {"switched to the second; no material draws white",
         false,
         true,
         false,
         {skin.color, engine::Color::White()}},
        {"the second's see-through part", false, true, true, {glass.color}},
        {"none shown", false, false, false, {}},
        {"both", true, true, false, {cloth.color, skin.color, engine::Color::White()}},
    };
    // No frame is stepped between switching and reading, so a change of the enabled flags has to
    // count at once.
    for (const Case& c : cases) {
        first.SetEnabled(c.firstOn);
        second.SetEnabled(c.secondOn);
        std::vector<engine::Color> colors;
        for (const Drawn& d : Parts(renderer, c.seeThrough))
            colors.push_back(d.color);
        // Comparing whole lists fixes the count and the order too: models as listed, and within a
        // model its parts as listed. With both on that is cloth, skin, white; glass is left to the
        // other pass.
        EXPECT_EQ(colors, c.colors) << c.what;
    }
    // The result is the address of the entry in the renderer's own list, not of a copy. An
    // animator that no model refers to gives null.
    EXPECT_EQ(renderer.ModelOf(second), &renderer.models[1]);
    EXPECT_EQ(renderer.ModelOf(GameObject::Create("Other").AddComponent<Animator>()), nullptr);
}

TEST_F(PoseRendererTest, APartOnAnUnknownLimbIsReportedOnceAndStaysAtRest) {
    // Has to exist before the unit is switched on, because the report comes as the renderer wakes.
    engine::ConsoleCapture console;
    GameObject& unit = GameObject::Create("Unit");
    Animator& animator = Runner(unit);
    unit.AddComponent<PoseRenderer>().models = {
        {&animator,
         glm::vec3(1.0f),
         {{"Tail", engine::BuiltinMesh::Box, &cloth, {0, 0.3f, -0.3f}, {0.1f, 0.1f, 0.4f}}},
         {}}};
    unit.SetActive(true);
    EXPECT_EQ(console.texts(), (std::vector<std::string>{
                                   "PoseRenderer on Unit: model 0 has a part on limb \"Tail\" (Body, Head, "
                                   "LeftArm, RightArm, LeftLeg or RightLeg); it stays at rest"}));
    // The animator is in "Run", so a part on a known leg would turn between these two steps; this
    // one has to give the same matrix both times.
    for (float seconds : {0.1f, 0.2f}) {
        animator.Step(seconds);
        const std::vector<Drawn> parts = Parts(*unit.GetComponent<PoseRenderer>());
        ASSERT_EQ(parts.size(), 1u);
        // Column 3 is the position and column 2 the part's z axis, as long as its z scale of 0.4.
        // The unit stands unturned at the origin, so the part's own numbers come out exactly.
        EXPECT_EQ(glm::column(parts[0].matrix, 3), glm::vec4(0, 0.3f, -0.3f, 1));
        EXPECT_EQ(glm::column(parts[0].matrix, 2), glm::vec4(0, 0, 0.4f, 0));
    }
    EXPECT_EQ(console.lines().size(), 1u) << "reported when it wakes, not every frame";
}

// A view where one world unit is `pixels` tall everywhere.
engine::ScreenScale Flat(float pixels) {
    engine::ScreenScale scale;
    // An orthographic view makes the height in pixels independent of depth, so it is just world
    // height times `pixels`.
    scale.orthographic = true;
    scale.pixelsAtUnitDepth = pixels;
    return scale;
}

// A level applies when the model's height in pixels is below its belowHeight, and among those that
// apply the smallest bound wins, whatever order they are listed in.
TEST_F(PoseRendererTest, ASmallModelDrawsTheSimplestLookItIsBelow) {
    engine::ConsoleCapture console;
    GameObject& unit = GameObject::Create("Unit");
    Animator& animator = Runner(unit);
    // Stands 1 unit tall (0 to 1); the levels are given out of order and one has no height.
    const PosePart legs{"LeftLeg", engine::BuiltinMesh::Box, &cloth, {0, 0.25f, 0}, {0.2f, 0.5f, 0.2f}};
    const PosePart body{"Body", engine::BuiltinMesh::Box, &cloth, {0, 0.75f, 0}, {0.3f, 0.5f, 0.2f}};
    // An empty limb means at rest on purpose, unlike a misspelt one, so it brings no report.
    const PosePart still{"", engine::BuiltinMesh::Box, &skin, {0, 0.25f, 0}, {0.3f, 0.5f, 0.2f}};
    // A colour of its own shows that the level below 12 was chosen; the level below 24 starts with
    // skin and the full model with cloth.
    engine::Material red{engine::Color(0.9f, 0.1f, 0.1f, 1.0f)};
    const PosePart swinging{"LeftLeg", engine::BuiltinMesh::Box, &red, {0, 0.25f, 0}, {0.3f, 0.5f, 0.2f}};
    unit.AddComponent<PoseRenderer>().models = {
        {&animator, glm::vec3(1.0f), {legs, body}, {{12, {swinging}}, {24, {still, body}}, {0, {body}}}}};
    unit.SetActive(true);
    EXPECT_EQ(console.texts(), (std::vector<std::string>{
                                   "PoseRenderer on Unit: model 0 level 2 has belowHeight 0.000000 (pixels, "
                                   "above 0); it is never drawn"}))
        << "the empty limb of a level part is no mistake";
    // Moves the run on before the poses are read, as the checks at the end need a leg that is
    // turned.
    animator.Step(0.1f);
    const PoseRenderer& renderer = *unit.GetComponent<PoseRenderer>();

    const struct {
        const char* what;
        float scale, pixelsPerUnit;
        std::vector<engine::Color> colors;
    } cases[] = {
        {"close: its own parts", 1, 30, {cloth.color, cloth.color}},
        {"exactly at a bound is not below it", 1, 24, {cloth.color, cloth.color}},
        {"below 24", 1, 23.9f, {skin.color, cloth.color}},
        {"below 12 as well: the smaller bound wins", 1, 11, {red.color}},
        {"half its size at 40 pixels a unit stands 20 tall", 0.5f, 40, {skin.color, cloth.color}},
        {"no scale given: drawn in full",
         1,
         std::numeric_limits<float>::infinity(),
         {cloth.color, cloth.color}},
    };
    for (const auto& c : cases) {
        // The height counts after the object's own scale: 1 unit at scale 0.5 and 40 pixels a unit
        // gives 20, which is below 24 but not below 12.
        unit.transform().SetLocalScale(glm::vec3(c.scale));
        std::vector<engine::Color> colors;
        for (const Drawn& d : Parts(renderer, false, Flat(c.pixelsPerUnit)))
            colors.push_back(d.color);
        EXPECT_EQ(colors, c.colors) << c.what;
    }

    // A level's parts are posed like the model's own: the swinging one turns with the left leg,
    // the one on no limb stands at rest.
    unit.transform().SetLocalScale(glm::vec3(1.0f));
    const glm::mat4 leg = Parts(renderer)[0].matrix;
    const std::vector<Drawn> far = Parts(renderer, false, Flat(10));
    ASSERT_EQ(far.size(), 1u);
    // The directions of the two y axes are compared without their lengths; a dot product of 1
    // means they are parallel.
    EXPECT_NEAR(glm::dot(glm::normalize(glm::vec3(far[0].matrix[1])), glm::normalize(glm::vec3(leg[1]))),
                1.0f, 1e-5f);
    // An upright leg has no z in its y axis, and two upright parts would pass the check above
    // without any posing.
    EXPECT_GT(std::abs(leg[1].z), 0.01f) << "the leg is pitched at this time of the run";
    const std::vector<Drawn> mid = Parts(renderer, false, Flat(20));
    EXPECT_EQ(mid[0].matrix, glm::scale(glm::translate(glm::mat4(1.0f), still.position), still.scale));
}

// A level's members are copies of one template that share its states and looks: what one copy
// changes (its playing state, its mirror, even its own states and parts) stays its own, and each
// copy's model is moved by its own animator.
TEST_F(PoseRendererTest, CopiesOfATemplateShareItsDataButKeepWhatEachChanges) {
    GameObject& prototype = world().assets().CreateTemplate("Member");
    Animator& moving = prototype.AddComponent<Animator>();
    Machine(moving);
    // Setting the trigger "isRun" leads to "Run" from whatever state is playing.
    moving.transitions = {{"*", "isRun", "Run"}};
    prototype.AddComponent<PoseRenderer>().models = {
        {&moving,
         glm::vec3(1.0f),
         {{"LeftLeg", engine::BuiltinMesh::Box, &cloth, {0, 0.3f, 0}, glm::vec3(0.1f)}},
         {}}};

    GameObject& a = engine::Instantiate(prototype);
    GameObject& b = engine::Instantiate(prototype);
    Animator& animA = *a.GetComponent<Animator>();
    Animator& animB = *b.GetComponent<Animator>();
    PoseModel& modelA = a.GetComponent<PoseRenderer>()->models[0];
    PoseModel& modelB = b.GetComponent<PoseRenderer>()->models[0];
    // The template's model refers to the template's animator; in a copy that reference has to lead
    // to the copy's own.
    EXPECT_EQ(modelA.animator.Get(), &animA);
    EXPECT_EQ(modelB.animator.Get(), &animB);
    EXPECT_TRUE(animA.states.SharesWith(moving.states));
    EXPECT_TRUE(modelA.parts.SharesWith(modelB.parts));
    const std::vector<Drawn> before = Parts(*b.GetComponent<PoseRenderer>());
    ASSERT_EQ(before.size(), 1u);

    // From here on only `a` is changed. The mirror is a plain field of its model, while states and
    // parts are still shared, and edit() has to part them from the others before the write lands.
    animA.SetTrigger("isRun");
    animA.Step(0.1f);
    modelA.scale.x = -1.0f;
    animA.states.edit()[0].length = 4.0f;
    modelA.parts.edit()[0].scale = glm::vec3(2.0f);

    EXPECT_EQ(animA.currentStateName(), "Run");
    EXPECT_EQ(animB.currentStateName(), "Idle");
    EXPECT_FALSE(animB.IsTriggerSet("isRun"));
    EXPECT_EQ(animB.states[0].length, 1.6f);
    EXPECT_EQ(moving.states[0].length, 1.6f) << "the template itself";
    EXPECT_EQ(modelB.scale, glm::vec3(1.0f));
    const std::vector<Drawn> after = Parts(*b.GetComponent<PoseRenderer>());
    ASSERT_EQ(after.size(), 1u);
    // Exact equality is right here: `b` was not stepped, so nothing about it may have moved.
    EXPECT_EQ(after[0].matrix, before[0].matrix);
    EXPECT_FALSE(after[0].mirrored);
    // The mirror of -1 times the new part scale of 2. The leg's pitch turns about x, so it leaves
    // this axis alone.
    EXPECT_EQ(Parts(*a.GetComponent<PoseRenderer>())[0].matrix[0].x, -2.0f) << "a's own mirrored, grown part";

    GameObject& c = engine::Instantiate(a);
    EXPECT_EQ(c.GetComponent<Animator>()->states[0].length, 4.0f)
        << "a copy of a changed copy has its change";
    EXPECT_EQ(c.GetComponent<PoseRenderer>()->models[0].animator.Get(), c.GetComponent<Animator>());
}
