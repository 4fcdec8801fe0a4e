/*
 * Loads scenes and templates from JSON text and checks the objects that result, or the one-line
 * error when a file is wrong. The Wired component carries the fields under test, and its Fields
 * method ties JSON keys to members. The fixture registers Wired and points the asset paths at a
 * temporary folder, so a test writes its template files there before loading whatever refers to
 * them. Failure tests keep one live object beside the bad load to show that the world stays as it
 * was.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include <engine/core/ListenerList.h>
#include <engine/core/Transform.h>
#include <engine/data/AssetStore.h>
#include <engine/data/Paths.h>

#include "EngineFixture.h"
#include "TestTempPath.h"

using engine::GameObject;
using engine::Ref;

namespace {

// The gap is deliberate for the checks: the file gives the number 2, which is Fancy's value and
// not its position in the list.
enum class Kind { Plain = 0, Fancy = 2 };

struct Slot {
    int id = 0;
    Ref<GameObject> prefab;
    // A visitor is handed each key with a reference to its member. The keys also appear in error
    // paths, such as slots[1].id.
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("prefab", prefab);
    }
};

// A component with one field of every kind the loader reads.
class Wired : public engine::Script<Wired> {
public:
    // Makes the method reachable under the name that "onPoke" entries in the data give as
    // "method".
    Wired() { Invokable("Poke", &Wired::Poke); }
    // The strings are the keys used in the JSON here, so renaming one breaks those texts and the
    // expected errors. Members left out, pokes and awakeCount, cannot be set from data.
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("speed", speed);
        v("label", label);
        v("kind", kind);
        v("offset", offset);
        v("tint", tint);
        v("target", target);
        v("peer", peer);
        v("slots", slots);
        v("flags", flags);
        v("onPoke", onPoke);
    }
    void Poke() { ++pokes; }

    // The defaults differ from the values the scenes set, so a field that was not read shows up.
    int count = 1;
    float speed = 7.5f;
    std::string label;
    Kind kind = Kind::Plain;
    glm::vec3 offset{0.0f};
    engine::Color tint;
    Ref<GameObject> target;
    Ref<Wired> peer;
    std::vector<Slot> slots;
    // Elements of a vector of bool are proxies and not bool references, so this field cannot be
    // read by the same element access as the other list.
    std::vector<bool> flags;
    engine::ListenerList<> onPoke;
    int pokes = 0;
    // -1 means that Awake has not run on this component.
    int awakeCount = -1;  // count as Awake saw it
    void Awake() override { awakeCount = count; }
};

class DataFileTest : public EngineTest {
protected:
    // The folder has to exist before the tests write into it, and Wired has to be registered
    // before a file names it.
    DataFileTest() {
        engine::ComponentRegistry::Register<Wired>("Wired");
        folder_ = TestTempPath("glyph-data-");
        std::filesystem::create_directories(folder_ / "templates");
        engine::Paths::SetAssetsFolder(folder_);
    }
    // Runs before the base fixture's destructor. The assets folder is unset first, so the paths do
    // not point at a folder that is gone.
    ~DataFileTest() override {
        engine::Paths::SetAssetsFolder({});
        std::filesystem::remove_all(folder_);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load. Subfolders are not created here; templates is the one the constructor
    // makes.
    void Write(const std::string& assetPath, const std::string& text) {
        std::ofstream(folder_ / assetPath) << text;
    }
    // The capture takes the console output for the length of the call. The file name given here is
    // the start of the expected errors in the tables below.
    std::string LoadError(const std::string& text) {
        engine::ConsoleCapture quiet;
        return world().LoadSceneFromText(text, "Bad.scene.json").error;
    }

    std::filesystem::path folder_;
};

// References run both ways between parent and child, and the child's component refers to itself.
// "Crate/Lid" gives just the object and leaves the component to the field's type, while
// "Crate/Lid#Wired" names the class too.
const char* kCrate = R"({"name": "Crate", "children": [{"name": "Lid", "components": [{"class": "Wired",
    "fields": {"label": "lid", "target": "Crate", "peer": "Crate/Lid"}}]}],
    "components": [{"class": "Wired", "fields": {"peer": "Crate/Lid#Wired", "count": 3}}]})";

}  // namespace

TEST_F(DataFileTest, SceneFieldsAndReferencesAreSetBeforeAwake) {
    Write("templates/Crate.json", kCrate);
    ASSERT_TRUE(world().LoadSceneFromText(R"({"objects": [
        {"name": "Holder", "layer": "UI", "tag": "Player", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
         "components": [{"class": "Wired", "fields": {
            "count": 4, "speed": 2.5, "label": "hi", "kind": 2, "offset": [1, 2, 3], "tint": "#ff000080",
            "target": "Holder/Child", "peer": "Other", "slots": [{"id": 1, "prefab": "templates/Crate.json"}],
            "flags": [true, false], "onPoke": [{"target": "Other", "method": "Poke"}]}}],
         "children": [{"name": "Child", "active": false}]},
        {"name": "Other", "components": [{"class": "Wired"}]}]})",
                                          "Good.scene.json"));
    GameObject* holder = world().loadedScene().FindObject("Holder");
    ASSERT_NE(holder, nullptr);
    Wired& w = *holder->GetComponent<Wired>();
    // The file's 4 and not the default 1, so the fields were filled in before Awake ran.
    EXPECT_EQ(w.awakeCount, 4);
    EXPECT_EQ(w.speed, 2.5f);
    EXPECT_EQ(w.kind, Kind::Fancy);
    // The last two hex digits are the alpha: 80 is 128, giving 128 / 255.
    EXPECT_EQ(w.tint, engine::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(holder->layer(), 5);
    EXPECT_TRUE(holder->CompareTag("Player"));
    // A turn of 90 degrees about y swings forward from +z to +x.
    EXPECT_NEAR(holder->transform().forward().x, 1.0f, 1e-5);
    EXPECT_EQ(w.target.Get(), world().loadedScene().FindObject("Holder/Child"));
    // The child is switched off in the file, yet both the path lookup and the reference still
    // reach it.
    EXPECT_FALSE(w.target->activeSelf());
    EXPECT_EQ(w.peer->name(), "Other");
    ASSERT_EQ(w.slots.size(), 1u);
    EXPECT_EQ(w.slots[0].prefab->name(), "Crate");
    EXPECT_FALSE(w.slots[0].prefab->activeInHierarchy()) << "a template never runs";
    EXPECT_EQ(w.flags, (std::vector<bool>{true, false}));
    // The listener was bound by object path and method name. Its target "Other" is also what peer
    // refers to, so the call is counted there.
    w.onPoke.Invoke();
    EXPECT_EQ(w.peer->pokes, 1);
}

TEST_F(DataFileTest, InstantiateRemapsReferencesInsideTheCopyOnly) {
    Write("templates/Crate.json", kCrate);
    GameObject& outside = GameObject::Create("Outside");
    GameObject* crate = world().assets().LoadTemplate("templates/Crate.json");
    ASSERT_NE(crate, nullptr);
    // Set on the template itself before copying, so that it holds one reference leading out of it
    // beside those leading inside.
    crate->GetComponent<Wired>()->target = Ref<GameObject>(outside);

    // glm takes w first, so this quaternion is no rotation.
    GameObject& copy = engine::Instantiate(*crate, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    Wired& root = *copy.GetComponent<Wired>();
    Wired& lid = *copy.transform().GetChild(0)->gameObject().GetComponent<Wired>();
    EXPECT_EQ(copy.name(), "Crate(Clone)");
    EXPECT_EQ(root.peer.Get(), &lid) << "inside the template: points at the copy";
    EXPECT_EQ(lid.target.Get(), &copy);
    EXPECT_EQ(lid.peer.Get(), &lid);
    EXPECT_EQ(root.target.Get(), &outside) << "outside the template: unchanged";
    // The count of 3 was copied from the template before the copy's Awake ran.
    EXPECT_EQ(root.awakeCount, 3);
    EXPECT_EQ(copy.transform().position(), glm::vec3(5, 0, 0));
    // The copy's root and lid. The template's own two components are loaded but do not count.
    EXPECT_EQ(engine::Count<Wired>(), 2);
}

TEST_F(DataFileTest, BadFilesFailWithOneLineNamingFileObjectComponentAndField) {
    // This template names itself in a prefab slot, so loading it asks for it again while it is
    // still being loaded.
    Write("templates/Loop.json", R"({"name": "Loop", "components": [{"class": "Wired",
        "fields": {"slots": [{"prefab": "templates/Loop.json"}]}}]})");
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is compared as a prefix, which lets the invalid JSON case leave the parser's own
    // detail open. List positions count from 0, and an object without a usable name appears as a
    // question mark. The layer 4294967301 is 2^32 + 5: cut down to 32 bits it would pass as layer
    // 5, so the range must be checked on the full number.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"class": "Wired", "fields": {"count": "three"}}]}]})",
         "Bad.scene.json: A > Wired.count: expected a whole number, got \"three\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Wired",
            "fields": {"slots": [{"id": 1}, {"id": 2.5}]}}]}]}]})",
         "Bad.scene.json: A/B > Wired.slots[1].id: expected a whole number, got 2.5"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Wired", "fields": {"offset": [1, 2]}}]}]})",
         "Bad.scene.json: A > Wired.offset: expected 3 numbers, got 2"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Wired", "fields": {"peer": "Nowhere"}}]}]})",
         "Bad.scene.json: A > Wired.peer: no object at \"Nowhere\" in this file"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Wired", "fields": {"spede": 1}}]}]})",
         "Bad.scene.json: A > Wired.spede: no such field"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Wierd"}]}]})",
         "Bad.scene.json: A > Wierd: no component class of that name"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Wired", "fields": {"target": "../../etc/passwd.json"}}]}]})",
         "Bad.scene.json: A > Wired.target: asset \"../../etc/passwd.json\" could not be loaded: "
         "../../etc/passwd.json: asset paths stay inside the assets folder"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Wired", "fields": {"slots": [{"prefab": "templates/Loop.json"}]}}]}]})",
         "Bad.scene.json: A > Wired.slots[0].prefab: asset \"templates/Loop.json\" could not be loaded: "
         "templates/Loop.json: Loop > Wired.slots[0].prefab: asset \"templates/Loop.json\" could not be "
         "loaded: "
         "templates/Loop.json: the template refers to itself"},
        {R"({"objects": [{"name": "A",)", "Bad.scene.json: not valid JSON: "},
        {R"({"objects": [{"name": "A", "children": [{"name": 11111}]}]})",
         "Bad.scene.json: A/? > name: expected a text, got 11111"},
        {R"({"name": ["Level"], "objects": []})", "Bad.scene.json: name: expected a text, got [\"Level\"]"},
        {R"({"objects": [{"name": "A", "layer": 4294967301}]})",
         "Bad.scene.json: A > layer: no layer 4294967301"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Wired"}, {"class": "Wired",
            "fields": {"peer": "A#Wired[2]"}}]}]})",
         "Bad.scene.json: A > Wired.peer: \"A\" has no Wired[2] component"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Wired", "fields": {"peer": "A#Wired[one]"}}]}]})",
         "Bad.scene.json: A > Wired.peer: \"A#Wired[one]\": write the component's number as Class[n], n from "
         "0"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Wired", "fields": {"peer": "A#Wired[0"}}]}]})",
         "Bad.scene.json: A > Wired.peer: \"A#Wired[0\": write the component's number as Class[n], n from 0"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Wired", "enabled": "no"}]}]})",
         "Bad.scene.json: A > Wired > enabled: expected true or false"},
    };
    // Made once, outside the loop, so it has to outlive each of the failed loads in turn.
    GameObject& survivor = GameObject::Create("Survivor");
    survivor.AddComponent<Wired>();
    for (const Case& c : cases) {
        const std::string error = LoadError(c.text);
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        EXPECT_EQ(world().loadedScene().FindObject("Survivor"), &survivor) << "a failed load changes nothing";
        // The one left is the survivor's. Several cases fail after a component has already been
        // named correctly, so a partly built object would raise this number.
        EXPECT_EQ(engine::Count<Wired>(), 1) << "nothing half-built is left running";
    }
}

// An object may carry several components of one class (two models' animators on one character):
// "Object#Class[n]" names the n-th, counted from 0 in file order, and "enabled": false leaves one
// switched off until code enables it.
TEST_F(DataFileTest, ComponentsOfOneClassAreNamedByNumberAndMayStartDisabled) {
    // B refers to A's components by number in reverse order and once without a number, so mixing
    // up the order cannot pass unnoticed.
    ASSERT_TRUE(world().LoadSceneFromText(R"({"objects": [
        {"name": "A", "components": [{"class": "Wired", "fields": {"count": 10}},
                                     {"class": "Wired", "enabled": false, "fields": {"count": 11}}]},
        {"name": "B", "components": [{"class": "Wired", "fields": {"peer": "A#Wired[1]"}},
                                     {"class": "Wired", "fields": {"peer": "A#Wired[0]"}},
                                     {"class": "Wired", "fields": {"peer": "A#Wired"}}]}]})",
                                          "Two.scene.json"));
    const std::vector<Wired*> a = world().loadedScene().FindObject("A")->GetComponents<Wired>();
    const std::vector<Wired*> b = world().loadedScene().FindObject("B")->GetComponents<Wired>();
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_TRUE(a[0]->enabled());
    EXPECT_FALSE(a[1]->enabled());
    EXPECT_EQ(a[1]->count, 11) << "its fields are read all the same";
    EXPECT_EQ(b[0]->peer.Get(), a[1]);
    EXPECT_EQ(b[1]->peer.Get(), a[0]);
    EXPECT_EQ(b[2]->peer.Get(), a[0]) << "without a number: the first";
    a[1]->SetEnabled(true);
    // Enabling is enough here because the object itself is active.
    EXPECT_TRUE(a[1]->isActiveAndEnabled());
}

TEST_F(DataFileTest, AnAwakeFindsObjectsLaterInTheFile) {
    struct Seeker : engine::Script<Seeker> {
        // Finds a component on a child of an object that stands later in the file, which works
        // only if the whole scene is built before the first Awake.
        void Awake() override { found = engine::Find<Wired>() != nullptr; }
        bool found = false;
    };
    engine::ComponentRegistry::Register<Seeker>("Seeker");
    ASSERT_TRUE(
        world().LoadSceneFromText(R"({"objects": [{"name": "First", "components": [{"class": "Seeker"}]},
        {"name": "Later", "children": [{"name": "Deeper", "components": [{"class": "Wired"}]}]}]})",
                                  "Order.scene.json"));
    EXPECT_TRUE(world().loadedScene().FindObject("First")->GetComponent<Seeker>()->found);
}

namespace {

// A scene whose objects nest `depth` deep through "children".
std::string NestedChildren(int depth) {
    // Each level opens an object and its list, and the second loop closes them in the same number.
    // A depth of 1 gives one object with an empty list of children.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

// A template whose list field holds lists `depth` deep, as a hostile letter file would.
std::string NestedLists(int depth) {
    // The brackets balance, so the text is well-formed JSON and the depth is what gets it refused.
    return R"({"name": "L", "components": [{"class": "Wired", "fields": {"flags": )" +
           std::string(depth, '[') + std::string(depth, ']') + "}}]}";
}

}  // namespace

TEST_F(DataFileTest, NestingBeyondTheLimitIsRefusedNamingTheFile) {
    // Far beyond the limit of 64, deep enough that a reader recursing once per level without a
    // limit could exhaust the stack.
    const std::string scene = LoadError(NestedChildren(100000));
    EXPECT_TRUE(scene.starts_with("Bad.scene.json: nested deeper than 64 levels")) << scene;
    EXPECT_EQ(scene.find('\n'), std::string::npos) << "one line";

    Write("templates/Deep.json", NestedLists(100000));
    std::string error;
    // A template reports failure as a null result with the reason in the string passed in, unlike
    // a scene, whose result carries the error.
    EXPECT_EQ(world().assets().LoadTemplate("templates/Deep.json", &error), nullptr);
    EXPECT_TRUE(error.starts_with("templates/Deep.json: nested deeper than 64 levels")) << error;
}

TEST_F(DataFileTest, NestingWithinTheLimitLoads) {
    // Each object level takes two JSON levels (the object and its children list).
    ASSERT_TRUE(world().LoadSceneFromText(NestedChildren(30), "Deep.scene.json"));
    // The outermost of 30 objects that share one name; 30 times 2 levels plus the 2 around them
    // makes 62, within 64.
    GameObject* node = world().loadedScene().FindObject("N");
    int depth = 0;
    for (; node && node->transform().childCount() > 0; ++depth)
        node = &node->transform().GetChild(0)->gameObject();
    // The loop counts steps down, not objects: 30 objects in a chain are 29 steps apart.
    EXPECT_EQ(depth, 29);
}

// Two classes under one name: what data files get, and what each class calls itself.
TEST_F(DataFileTest, ANameRegisteredAgainCreatesTheLaterClassAndEachKeepsItsName) {
    struct FirstTwin : engine::Script<FirstTwin> {};
    struct LaterTwin : engine::Script<LaterTwin> {};
    engine::ComponentRegistry::Register<FirstTwin>("Twin");
    // The second registration takes over the name for creating components, while the lookup from
    // class to name keeps an entry for both classes.
    engine::ComponentRegistry::Register<LaterTwin>("Twin");

    ASSERT_TRUE(world().LoadSceneFromText(
        R"({"objects": [{"name": "Host", "components": [{"class": "Twin"}]}]})", "Twin.scene.json"));
    const engine::GameObject& host = *world().loadedScene().FindObject("Host");
    EXPECT_NE(host.GetComponent<LaterTwin>(), nullptr);
    EXPECT_EQ(host.GetComponent<FirstTwin>(), nullptr);
    EXPECT_STREQ(engine::ComponentRegistry::NameOf(typeid(FirstTwin)), "Twin");
    // Asked of an instance that belongs to no object, so the name comes from the class and not
    // from loading.
    EXPECT_STREQ(FirstTwin().ClassName(), "Twin");
}

namespace {

// A gate-like template: its root points into itself, its child carries a second Wired.
const char* kGate = R"({"name": "Gate", "transform": {"position": [0, 1, 0], "scale": [2, 2, 2]},
    "components": [{"class": "Wired", "fields": {"count": 1, "target": "Gate/Panel", "peer": "Gate/Panel#Wired",
        "onPoke": [{"target": "Gate", "method": "Poke"}]}}],
    "children": [{"name": "Panel", "components": [{"class": "Wired", "fields": {"label": "panel"}},
                                                   {"class": "Twin"}]}]})";

// Shares the field name "label" with Wired on the same object, which makes an override of
// "Panel.label" ambiguous unless it names the class.
struct Twin : engine::Script<Twin> {
    template <class V>
    void Fields(V& v) {
        v("label", label);
    }
    std::string label;
};

}  // namespace

TEST_F(DataFileTest, TemplateInstancesTakeOverridesAndResolveInsideThemselves) {
    // The gate's panel carries a Twin, so the class must be known before the template is loaded.
    engine::ComponentRegistry::Register<Twin>("Twin");
    Write("templates/Gate.json", kGate);
    // A template made of instances of another one, so overrides and references have to work two
    // levels down.
    Write("templates/Pair.json", R"({"name": "Pair", "children": [
        {"template": "templates/Gate.json", "name": "Left", "fields": {"count": 7}},
        {"template": "templates/Gate.json", "name": "Right", "position": [4, 0, 0]}]})");
    // A plain key such as "count" is a field on the instance's root. "Panel#Twin.label" gives the
    // object below the root, then the class, then the field.
    ASSERT_TRUE(world().LoadSceneFromText(R"({"objects": [{"name": "Level", "children": [
        {"template": "templates/Gate.json", "name": "Gate_1", "position": [0, 0, 30]},
        {"template": "templates/Gate.json", "name": "Gate_2", "position": [0, 0, 55],
         "fields": {"count": 5, "Panel#Wired.label": "second", "Panel#Twin.label": "twin", "speed": 3}},
        {"template": "templates/Gate.json"},
        {"template": "templates/Pair.json", "name": "Both"},
        {"name": "Watcher", "components": [{"class": "Wired", "fields": {"target": "Level/Gate_2/Panel"}}]}]}]})",
                                          "Level.scene.json"))
        << world().loadedScene().name();
    const engine::Scene& scene = world().loadedScene();
    struct Expect {
        const char* path;
        int count;
        float z;
        const char* panelLabel;
    };
    // The third instance gives neither name nor position, so it keeps the template's "Gate" and z
    // = 0. "Left" has its 7 from the pair's file and not from the scene.
    const Expect cases[] = {{"Level/Gate_1", 1, 30, "panel"},
                            {"Level/Gate_2", 5, 55, "second"},
                            {"Level/Gate", 1, 0, "panel"},
                            {"Level/Both/Left", 7, 0, "panel"},
                            {"Level/Both/Right", 1, 0, "panel"}};
    for (const Expect& e : cases) {
        GameObject* gate = scene.FindObject(e.path);
        ASSERT_NE(gate, nullptr) << e.path;
        GameObject* panel = scene.FindObject(std::string(e.path) + "/Panel");
        ASSERT_NE(panel, nullptr) << e.path;
        Wired& w = *gate->GetComponent<Wired>();
        EXPECT_EQ(w.count, e.count) << e.path;
        // The template wrote "Gate/Panel", but the instance is called Gate_1 or Left, so the
        // leading root name has to stand for the instance.
        EXPECT_EQ(w.target.Get(), panel) << e.path << ": a reference inside an instance stays inside it";
        EXPECT_EQ(w.peer.Get(), panel->GetComponent<Wired>()) << e.path;
        EXPECT_EQ(panel->GetComponent<Wired>()->label, e.panelLabel) << e.path;
        EXPECT_EQ(gate->transform().localPosition().z, e.z) << e.path << ": position replaces the template's";
        EXPECT_EQ(gate->transform().localScale(), glm::vec3(2)) << e.path << ": scale kept from the template";
        w.onPoke.Invoke();
        // Each gate is poked once. If instances shared a target, one of them would have a count
        // other than 1 when its turn came.
        EXPECT_EQ(w.pokes, 1) << e.path << ": listeners call the instance's own object";
    }
    EXPECT_EQ(scene.FindObject("Level/Gate_2")->GetComponent<Wired>()->speed, 3.0f);
    EXPECT_EQ(scene.FindObject("Level/Gate_2/Panel")->GetComponent<Twin>()->label, "twin");
    // The watcher's path uses the instance's new name, since it is written from the scene's point
    // of view.
    EXPECT_EQ(scene.FindObject("Level/Watcher")->GetComponent<Wired>()->target.Get(),
              scene.FindObject("Level/Gate_2/Panel"))
        << "objects inside an instance can be pointed at from outside it";
}

TEST_F(DataFileTest, BadTemplateInstancesFailNamingFileObjectAndOverride) {
    engine::ComponentRegistry::Register<Twin>("Twin");
    Write("templates/Gate.json", kGate);
    // Here the template contains itself as a child instance, a different loop from a prefab field
    // that refers back.
    Write("templates/Self.json", R"({"name": "Self", "children": [{"template": "templates/Self.json"}]})");
    struct Case {
        const char* instance;
        const char* error;
    };
    // Errors use the instance's path in the scene: the override "Gate/Nowhere" is reported as
    // L/G/Nowhere because the root's name was replaced. The short position key is reported under
    // the transform field it sets, Transform.localPosition.
    const Case cases[] = {
        {R"({"template": "templates/Gate.json", "name": "G", "fields": {"count": "three"}})",
         "Bad.scene.json: L/G > Wired.count: expected a whole number, got \"three\""},
        {R"({"template": "templates/Gate.json", "name": "G", "fields": {"cuont": 3}})",
         "Bad.scene.json: L/G > fields.\"cuont\": no component of the template's root has a field \"cuont\""},
        {R"({"template": "templates/Gate.json", "name": "G", "fields": {"Lid.label": "x"}})",
         "Bad.scene.json: L/G > fields.\"Lid.label\": the template has no object \"Lid\""},
        {R"({"template": "templates/Gate.json", "name": "G", "fields": {"Panel.label": "x"}})",
         "Bad.scene.json: L/G > fields.\"Panel.label\": both Wired and Twin of \"Panel\" have a field "
         "\"label\""},
        {R"({"template": "templates/Gate.json", "name": "G", "fields": {"Panel#Twin.count": 1}})",
         "Bad.scene.json: L/G > fields.\"Panel#Twin.count\": \"Panel\" has no Twin with a field \"count\""},
        {R"({"template": "templates/Gate.json", "name": "G", "fields": {"target": "Gate/Nowhere"}})",
         "Bad.scene.json: L/G > Wired.target: no object at \"L/G/Nowhere\" in this file"},
        {R"({"template": "templates/Gate.json", "name": "G", "position": [0, 0]})",
         "Bad.scene.json: L/G > Transform.localPosition: expected 3 numbers, got 2"},
        {R"({"template": "templates/Gate.json", "name": "G", "children": []})",
         "Bad.scene.json: L/G > unknown key \"children\" in a template instance"},
        {R"({"template": "templates/Missing.json", "name": "G"})",
         "Bad.scene.json: L/G > template: templates/Missing.json: no such file"},
        {R"({"template": "../outside.json", "name": "G"})",
         "Bad.scene.json: L/G > template: \"../outside.json\" is not a path inside the assets folder"},
        {R"({"template": "templates/Self.json", "name": "G"})",
         "Bad.scene.json: L/G > template \"templates/Self.json\": Self/? > template: \"templates/Self.json\" "
         "instances itself"},
    };
    GameObject& survivor = GameObject::Create("Survivor");
    survivor.AddComponent<Wired>();
    for (const Case& c : cases) {
        // Wraps the instance as a child of L, which is why the expected paths begin with L/G.
        const std::string error =
            LoadError(std::string(R"({"objects": [{"name": "L", "children": [)") + c.instance + "]}]}");
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        // The gate template alone holds two Wired components, so an instance left behind after a
        // bad override would show here.
        EXPECT_EQ(engine::Count<Wired>(), 1) << "nothing half-built is left running";
    }
}
