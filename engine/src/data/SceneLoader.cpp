/*
 * Turns the JSON of a scene or template file into a Scene filled with objects. The Load methods
 * read and parse the text and hand a list of root objects to Build, which creates the objects
 * recursively, queues the component fields and then runs the queue through JsonFieldReader. The
 * queue holds raw pointers into the JSON and the scene, so both must stay alive until Build
 * returns. Problems found while building are thrown as DataError and caught in Build, which turns
 * them into the text in error_ and a null result.
 */
#include "data/SceneLoader.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetStore.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FileReader.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"
#include "engine/data/TemplateInstances.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Thrown inside the loader only; carries the text of the one error line.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Shortens a value for an error line: a dump of more than 40 characters keeps its first 37 and
// gains three dots, so the quoted part never exceeds 40.
std::string Describe(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// Reads the "fields" object of one component. Every key must name a field; every value must fit.
class JsonFieldReader final : public FieldVisitor {
public:
    // The bottom frame is the component's own fields object. The reader keeps pointers and
    // references to what it is given, so the JSON, the index and the asset store must outlive it.
    JsonFieldReader(const json& fields, const SceneLoader::ObjectIndex& objects, AssetStore& assets,
                    std::string where)
        : objects_(objects), assets_(assets), where_(std::move(where)) {
        stack_.push_back({&fields, "", {}});
    }

    // Looks at the innermost frame only, so it may run only once the fields of that frame have
    // been visited. A key that no visit has taken, such as a misspelt one, fails the load.
    void CheckAllKeysUsed() const {
        const Frame& f = stack_.back();
        for (const auto& [key, value] : f.data->items())
            if (!f.used.contains(key)) Fail(key, "no such field");
    }

    // As in the other visits, a key missing from the file leaves the variable alone, so the
    // component's own default stands. The numbers 0 and 1 are not accepted as false and true.
    void Value(const char* name, bool& v) override {
        if (const json* j = Take(name)) {
            if (!j->is_boolean()) Fail(name, "expected true or false, got " + Describe(*j));
            v = j->get<bool>();
        }
    }
    // The range is checked in long long before the cast, so 2147483648 fails instead of turning
    // negative.
    void Value(const char* name, int& v) override {
        if (const json* j = Take(name))
            v = static_cast<int>(
                Integer(name, *j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    // The lower bound of 0 makes -1 an error; a plain cast would turn it into a huge positive
    // number.
    void Value(const char* name, unsigned& v) override {
        if (const json* j = Take(name))
            v = static_cast<unsigned>(Integer(name, *j, 0, std::numeric_limits<unsigned>::max()));
    }
    // Number has already refused anything beyond kMaxNumber, so the cast can lose precision but
    // cannot overflow.
    void Value(const char* name, float& v) override {
        if (const json* j = Take(name)) v = static_cast<float>(Number(name, *j));
    }
    void Value(const char* name, double& v) override {
        if (const json* j = Take(name)) v = Number(name, *j);
    }
    void Value(const char* name, std::string& v) override {
        if (const json* j = Take(name)) {
            if (!j->is_string()) Fail(name, "expected a text, got " + Describe(*j));
            v = j->get<std::string>();
        }
    }
    void Value(const char* name, glm::vec2& v) override { Vector(name, &v.x, 2); }
    void Value(const char* name, glm::vec3& v) override { Vector(name, &v.x, 3); }
    void Value(const char* name, glm::vec4& v) override { Vector(name, &v.x, 4); }
    // The length of the list alone picks the meaning: three numbers are angles, four a quaternion.
    // [0, 90, 0] becomes a turn of about 1.5708 radians around y.
    void Value(const char* name, glm::quat& v) override {
        const json* j = Take(name);
        if (!j) return;
        if (j->is_array() && j->size() == 3) {
            glm::vec3 euler;
            Numbers(name, *j, &euler.x, 3);
            v = glm::quat(glm::radians(euler));
        } else if (j->is_array() && j->size() == 4) {
            float xyzw[4];
            Numbers(name, *j, xyzw, 4);
            // The constructor of glm::quat takes w first, while the file has it last, hence index
            // 3 in front. Normalizing lets the file hold rounded or unscaled numbers: [0, 0, 1, 1]
            // becomes about [0, 0, 0.707, 0.707].
            v = glm::normalize(glm::quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]));
        } else {
            Fail(name,
                 "expected 3 Euler angles in degrees or a quaternion [x, y, z, w], got " + Describe(*j));
        }
    }
    void Value(const char* name, Color& v) override {
        const json* j = Take(name);
        if (!j) return;
        // The trailing void() gives the whole expression the type void, so a function without a
        // result can assign and return in one statement.
        if (j->is_string()) return v = HexColor(name, j->get<std::string>()), void();
        if (!j->is_array() || (j->size() != 3 && j->size() != 4))
            Fail(name, "expected [r, g, b], [r, g, b, a] or \"#rrggbbaa\", got " + Describe(*j));
        // Alpha starts at 1, so a list of three numbers gives an opaque colour; a fourth number
        // overwrites it.
        float c[4] = {0, 0, 0, 1};
        Numbers(name, *j, c, j->size());
        v = Color(c[0], c[1], c[2], c[3]);
    }
    // An enum is written as its number; a text fails as not a whole number. The value travels as
    // long long but is held to the range of int.
    void Enum(const char* name, long long& v) override {
        if (const json* j = Take(name))
            v = Integer(name, *j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }
    // A null counts as a used key and leaves the field as it is. For a text, Resolve finds the
    // object and Set has the last word on its type, since a path with a class can name a component
    // the field cannot hold.
    void Reference(const char* name, RefField& ref) override {
        const json* j = Take(name);
        if (!j || j->is_null()) return;
        if (!j->is_string()) Fail(name, "expected an object path or an asset path, got " + Describe(*j));
        Object* target = Resolve(name, j->get<std::string>(), ref);
        if (!ref.Set(target)) Fail(name, "\"" + j->get<std::string>() + "\" is not of the field's type");
    }
    void List(const char* name, ListField& list) override {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_array()) Fail(name, "expected a list, got " + Describe(*j));
        // The list takes the length given in the file, so entries are replaced rather than
        // appended. This must come before VisitElement, which needs the elements to exist.
        list.resize(j->size());
        // Elements are read through the same named calls as fields, so the list is wrapped in an
        // object with the keys "[0]", "[1]" and so on. The bracket also tells Join to leave out
        // the dot in messages.
        json wrapper = json::object();
        for (std::size_t i = 0; i < j->size(); ++i)
            wrapper["[" + std::to_string(i) + "]"] = (*j)[i];
        Enter(name, wrapper);
        for (std::size_t i = 0; i < j->size(); ++i)
            list.VisitElement(i, *this);
        Leave();
    }
    void Record(const char* name, RecordField& record) override {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_object()) Fail(name, "expected an object of fields, got " + Describe(*j));
        // The record gets a frame of its own, so its keys are looked up and ticked off apart from
        // those of the parent. The check has to come before Leave, which drops that frame.
        Enter(name, *j);
        record.VisitFields(*this);
        CheckAllKeysUsed();
        Leave();
    }
    void Listeners(const char* name, std::vector<PersistentCall>& calls) override {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_array()) Fail(name, "expected a list of {\"target\": path, \"method\": name}");
        // The list in the file replaces whatever calls the component already had.
        calls.clear();
        for (const json& call : *j) {
            if (!call.is_object() || !call.contains("target") || !call.contains("method") ||
                !call["target"].is_string() || !call["method"].is_string())
                Fail(name, "expected {\"target\": path, \"method\": name}, got " + Describe(call));
            // Targets are looked up among the objects of this file and not as assets. The method
            // name is carried over as text and is not looked up here.
            GameObject* target = FindObject(call["target"].get<std::string>());
            if (!target)
                Fail(name, "no object at \"" + call["target"].get<std::string>() + "\" in this file");
            calls.push_back({Ref<GameObject>(target), call["method"].get<std::string>()});
        }
    }

    // Builds the full place from the open frames: with where_ "Gate > Door", a list "steps", its
    // element "[1]" and the name "speed", the message starts "Gate > Door.steps[1].speed". The
    // loop starts at 1 because the bottom frame has no name. It always throws, so code after a
    // failed check can rely on the value.
    [[noreturn]] void Fail(const std::string& name, const std::string& what) const {
        std::string field;
        for (std::size_t i = 1; i < stack_.size(); ++i)
            field += Join(stack_[i].name);
        field += Join(name);
        throw DataError(where_ + field + ": " + what);
    }

private:
    struct Frame {
        const json* data;
        std::string name;
        std::set<std::string> used;
    };

    static std::string Join(const std::string& name) { return name.starts_with("[") ? name : "." + name; }

    // Looks the key up in the innermost frame and ticks it off for CheckAllKeysUsed. Null means
    // the file does not set this field, which is no error.
    const json* Take(const char* name) {
        Frame& f = stack_.back();
        auto it = f.data->find(name);
        if (it == f.data->end()) return nullptr;
        f.used.insert(name);
        return &*it;
    }
    // A frame only points at its data, so the copy goes on the heap, where it keeps its address
    // while holders_ grows. Leave drops the frame but not the copy, which lives as long as the
    // reader.
    void Enter(const char* name, const json& data) {
        holders_.push_back(std::make_unique<json>(data));
        stack_.push_back({holders_.back().get(), name, {}});
    }
    void Leave() { stack_.pop_back(); }

    long long Integer(const char* name, const json& j, long long lo, long long hi) const {
        // The parser stores 3.0 as a floating-point number, so it is refused here although its
        // value is whole.
        if (!j.is_number_integer()) Fail(name, "expected a whole number, got " + Describe(j));
        // An unsigned number above hi may not fit long long and could come out negative. It is
        // replaced by hi + 1, which the range check below refuses. The callers pass at most the
        // limit of unsigned, so hi + 1 does not overflow.
        const long long v = j.is_number_unsigned() && j.get<unsigned long long>() > (unsigned long long)hi
                                ? hi + 1
                                : j.get<long long>();
        if (v < lo || v > hi) Fail(name, "number " + Describe(j) + " is out of range");
        return v;
    }
    double Number(const char* name, const json& j) const {
        if (!j.is_number()) Fail(name, "expected a number, got " + Describe(j));
        return Bounded(name, j, j.get<double>());
    }
    // The caller must have checked that the list has at least n entries and that out has room for
    // n floats.
    void Numbers(const char* name, const json& j, float* out, std::size_t n) const {
        for (std::size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) Fail(name, "expected numbers, got " + Describe(j));
            out[i] = static_cast<float>(Bounded(name, j[i], j[i].get<double>()));
        }
    }
    // No position, scale, speed or factor of the game comes near this; beyond it a number is a
    // typo that would overflow a float (1e39 is infinite) or carry the world out of reach.
    double Bounded(const char* name, const json& j, double v) const {
        if (!std::isfinite(v) || std::abs(v) > kMaxNumber)
            Fail(name, "number " + Describe(j) + " is beyond +-" + std::to_string(int(kMaxNumber)));
        return v;
    }
    static constexpr double kMaxNumber = 1e6;
    // Writes from the address of x onwards, which relies on the glm vectors keeping their
    // components side by side as floats. The length must match exactly: [1, 2] for a vec3 fails
    // with "got 2".
    void Vector(const char* name, float* out, std::size_t n) {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_array() || j->size() != n)
            Fail(name, "expected " + std::to_string(n) + " numbers, got " +
                           (j->is_array() ? std::to_string(j->size()) : Describe(*j)));
        Numbers(name, *j, out, n);
    }
    Color HexColor(const char* name, const std::string& text) const {
        if (text.size() != 7 && text.size() != 9)
            Fail(name, "expected \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
        // The fourth part starts at 255, so six digits give an opaque colour. "#ff8000" has 7
        // characters, so i runs over 0, 1 and 2 and reads ff, 80 and 00, that is 255, 128 and 0; 9
        // characters add a pair for alpha.
        unsigned parts[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            try {
                std::size_t used = 0;
                parts[i] = static_cast<unsigned>(std::stoul(text.substr(1 + i * 2, 2), &used, 16));
                // stoul stops quietly at the first character it cannot read, so "1g" would pass as
                // 1. This throw lands in the catch below, together with the errors of stoul
                // itself.
                if (used != 2) throw std::invalid_argument("hex");
            } catch (const std::exception&) {
                Fail(name, "\"" + text + "\" is not a hex colour");
            }
        }
        return Color(parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f);
    }
    Object* Resolve(const char* name, const std::string& path, RefField& ref) {
        if (AssetStore::IsAssetPath(path)) {
            std::string error;
            Object* asset = assets_.Load(path, &error);
            if (!asset) Fail(name, "asset \"" + path + "\" could not be loaded: " + error);
            // When the asset is a game object, Pick lets the field choose from it what its type
            // needs; other assets are handed over as they are.
            if (auto* root = dynamic_cast<GameObject*>(asset)) return ref.Pick(*root);
            return asset;
        }
        const auto hash = path.find('#');
        GameObject* object = FindObject(path.substr(0, hash));
        if (!object) Fail(name, "no object at \"" + path.substr(0, hash) + "\" in this file");
        // Without a class in the path, the type of the field decides what is taken from the
        // object.
        if (hash == std::string::npos) {
            Object* picked = ref.Pick(*object);
            if (!picked) Fail(name, "\"" + path + "\" has no component of the field's type");
            return picked;
        }
        // "Object#Class" is the object's first component of that class, "Object#Class[n]" its
        // n-th from 0, for an object that carries several.
        std::string className = path.substr(hash + 1);
        std::size_t wanted = 0;
        if (const auto open = className.find('['); open != std::string::npos) {
            const std::string index = className.substr(open + 1);
            std::size_t used = 0;
            try {
                wanted = std::stoul(index, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // For "Animator[1]" the index text is "1]": stoul uses one character and the rest must
            // be exactly "]". So "Animator[1" and "Animator[1]x" both fail, and a used of 0 marks
            // a text without a number.
            if (used == 0 || index.substr(used) != "]")
                Fail(name, "\"" + path + "\": write the component's number as Class[n], n from 0");
            className.erase(open);
        }
        // The class is compared first, so only matching components lower the count. For
        // "Member#Animator[1]", wanted is 1 at the first Animator and drops to 0, and the second
        // one is returned.
        for (const auto& c : object->components())
            if (className == c->ClassName() && wanted-- == 0) return c.get();
        Fail(name, "\"" + path.substr(0, hash) + "\" has no " + path.substr(hash + 1) + " component");
    }

    // The object a path names in this file: the first built with that path, as a search of the
    // finished scene would find it, but without walking every object for every reference.
    GameObject* FindObject(const std::string& path) const {
        const auto it = objects_.find(path);
        return it == objects_.end() ? nullptr : it->second;
    }

    const SceneLoader::ObjectIndex& objects_;
    AssetStore& assets_;
    std::string where_;
    std::vector<Frame> stack_;
    std::vector<std::unique_ptr<json>> holders_;
};

// "about" is a note for whoever edits the file (what a level teaches) and "stars" a level's score
// thresholds, which the game reads from the file itself; loading ignores both.
const std::set<std::string> kObjectKeys = {"name",  "tag",       "layer",      "active",  "about",
                                           "stars", "transform", "components", "children"};

}  // namespace

// Sets error_ on either failure, so the callers only need to pass the empty result on. The message
// names the assets folder because an override or the environment can move it.
std::optional<std::string> SceneLoader::ReadFile(std::string_view assetPath) {
    file_ = std::string(assetPath);
    const auto file = Paths::ResolveAsset(assetPath);
    if (file.empty()) {
        error_ = file_ + ": asset paths stay inside the assets folder";
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> text = FileReader::ReadText(file, why, kMaxFileBytes);
    if (!text) error_ = file_ + ": " + why + " (looked in " + Paths::AssetsFolder().string() + ")";
    return text;
}

std::unique_ptr<Scene> SceneLoader::LoadScene(std::string_view assetPath) {
    const std::optional<std::string> text = ReadFile(assetPath);
    return text ? LoadSceneText(*text, assetPath) : nullptr;
}

// Can be called directly with text from elsewhere; fileName then serves only for messages and for
// the default name of the scene.
std::unique_ptr<Scene> SceneLoader::LoadSceneText(std::string_view text, std::string_view fileName) {
    file_ = std::string(fileName);
    std::optional<json> data = JsonText::Parse(text, file_, error_);
    if (!data) return nullptr;
    if (!data->is_object() || !data->contains("objects") || !(*data)["objects"].is_array()) {
        error_ = file_ + ": expected {\"objects\": [...]} at the top";
        return nullptr;
    }
    // Without a "name" the scene is called after its file: "levels/forest.json" gives "forest".
    std::string name = std::filesystem::path(file_).stem().string();
    if (data->contains("name")) {
        if (!(*data)["name"].is_string()) {
            error_ = file_ + ": name: expected a text, got " + Describe((*data)["name"]);
            return nullptr;
        }
        name = (*data)["name"].get<std::string>();
    }
    return Build((*data)["objects"], name);
}

std::unique_ptr<Scene> SceneLoader::LoadTemplate(std::string_view assetPath) {
    const std::optional<std::string> text = ReadFile(assetPath);
    return text ? LoadTemplateText(*text, assetPath) : nullptr;
}

std::unique_ptr<Scene> SceneLoader::LoadTemplateText(std::string_view text, std::string_view fileName) {
    file_ = std::string(fileName);
    std::optional<json> data = JsonText::Parse(text, file_, error_);
    if (!data) return nullptr;
    if (!data->is_object()) {
        error_ = file_ + ": expected one object at the top";
        return nullptr;
    }
    // Wrapping the object in a list lets Build treat a template as a scene with a single root. The
    // temporary list lives until Build has returned, which the queued field pointers need.
    return Build(json::array({std::move(*data)}), file_);
}

std::unique_ptr<Scene> SceneLoader::Build(const json& roots, std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name), Scene::Kind::Template);
    scene_ = scene.get();
    // These members hold raw pointers from the previous load, so they are emptied before anything
    // is built. Replacing instances_ also drops its stored templates, so a template file changed
    // since then is read anew.
    pending_.clear();
    objectsByPath_.clear();
    instances_ = {};
    expanded_.clear();
    try {
        for (std::size_t i = 0; i < roots.size(); ++i)
            BuildObject(roots[i], *scene, nullptr, "");
        // Works in the order in which the components were built. Each one is checked right after
        // its own fields are set, so components later in the queue may still hold their defaults
        // at that moment.
        for (const Pending& p : pending_) {
            JsonFieldReader reader(*p.fields, objectsByPath_, assets_, p.where);
            p.component->VisitFields(reader);
            reader.CheckAllKeysUsed();
            CheckFieldValues(p);
        }
    } catch (const DataError& e) {
        error_ = file_ + ": " + e.what();
        return nullptr;
    } catch (const json::exception& e) {
        // A shape the checks above do not foresee still fails the load, not the game.
        error_ = file_ + ": unexpected data: " + e.what();
        return nullptr;
    }
    return scene;
}

void SceneLoader::IndexPath(const std::string& path, GameObject& object) {
    objectsByPath_.emplace(path, &object);  // a later object of the same path does not replace it
}

// An empty text from CheckFields means the values are accepted. Any other text is joined on with a
// dot, which suits one that begins with the name of a field.
void SceneLoader::CheckFieldValues(const Pending& p) {
    if (const std::string problem = p.component->CheckFields(); !problem.empty())
        throw DataError(p.where + "." + problem);
}

GameObject& SceneLoader::BuildObject(const json& data, Scene& scene, GameObject* parent,
                                     const std::string& parentPath) {
    // The expanded object has no "template" key and its children are expanded too, so this detour
    // is taken once for an instance and not again for the objects below it.
    if (TemplateInstances::IsInstance(data))
        return BuildObject(Instance(data, parentPath), scene, parent, parentPath);
    if (!data.is_object())
        throw DataError((parentPath.empty() ? "" : parentPath + "/") + "?: expected an object");
    // Tested before value() is called, which throws the JSON library's own type error for a name
    // that is not a text; that message would lack the object's path.
    if (data.contains("name") && !data["name"].is_string())
        throw DataError((parentPath.empty() ? "" : parentPath + "/") + "? > name: expected a text, got " +
                        Describe(data["name"]));
    const std::string name = data.value("name", "GameObject");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (const auto& [key, value] : data.items())
        if (!kObjectKeys.contains(key)) throw DataError(path + ": unknown key \"" + key + "\"");
    GameObject& object = GameObject::Create(name, &scene);
    if (parent) object.transform().SetParent(&parent->transform(), false);
    IndexPath(path, object);
    if (data.contains("tag")) {
        if (!data["tag"].is_string()) throw DataError(path + " > tag: expected a text");
        object.SetTag(data["tag"].get<std::string>());
    }
    if (data.contains("layer")) {
        const json& layer = data["layer"];
        // Read wide: 4294967301 must not wrap round to layer 5.
        const long long index =
            layer.is_string() ? Layers::NameToLayer(layer.get<std::string>())
            : layer.is_number_unsigned()
                ? (layer.get<unsigned long long>() > Layers::kCount ? -1 : layer.get<long long>())
            : layer.is_number_integer() ? layer.get<long long>()
                                        : -1;
        // Here -1 stands for a layer of the wrong kind, such as 2.5 or true. Negative numbers
        // arrive unchanged and kCount itself gets through the step above, so both ends have to be
        // tested.
        if (index < 0 || index >= Layers::kCount)
            throw DataError(path + " > layer: no layer " + Describe(layer));
        object.SetLayer(static_cast<int>(index));
    }
    if (data.contains("active")) {
        if (!data["active"].is_boolean()) throw DataError(path + " > active: expected true or false");
        object.SetActive(data["active"].get<bool>());
    }
    // Read at once and not queued, since position, rotation and scale hold no references to
    // objects that may not exist yet.
    if (data.contains("transform")) ReadTransform(data["transform"], object, path + " > Transform");
    if (data.contains("components")) {
        if (!data["components"].is_array()) throw DataError(path + " > components: expected a list");
        for (const json& c : data["components"]) {
            if (!c.is_object() || !c.contains("class") || !c["class"].is_string())
                throw DataError(path + " > components: expected {\"class\": name, \"fields\": {...}}");
            const std::string className = c["class"].get<std::string>();
            auto component = ComponentRegistry::Create(className);
            if (!component) throw DataError(path + " > " + className + ": no component class of that name");
            for (const auto& [key, value] : c.items())
                if (key != "class" && key != "fields" && key != "enabled")
                    throw DataError(path + " > " + className + ": unknown key \"" + key + "\"");
            Component& added = object.AddComponent(std::move(component));
            if (c.contains("enabled")) {
                // A behaviour may start disabled ("enabled": false), as an editor's checkbox leaves it.
                Behaviour* behaviour = added.AsBehaviour();
                if (!behaviour || !c["enabled"].is_boolean())
                    throw DataError(path + " > " + className +
                                    " > enabled: expected true or false, on a component that can be "
                                    "switched off");
                behaviour->SetEnabled(c["enabled"].get<bool>());
            }
            if (c.contains("fields")) {
                if (!c["fields"].is_object())
                    throw DataError(path + " > " + className + ": fields must be an object");
                // Stores addresses, not copies: the JSON lies in the roots given to Build or in
                // expanded_, and the component belongs to its object. A component without "fields"
                // is not queued and keeps its defaults.
                pending_.push_back({&added, &c["fields"], path + " > " + className});
            }
        }
    }
    if (data.contains("children")) {
        if (!data["children"].is_array()) throw DataError(path + " > children: expected a list");
        for (const json& child : data["children"])
            BuildObject(child, scene, &object, path);
    }
    return object;
}

const json& SceneLoader::Instance(const json& data, const std::string& parentPath) {
    std::string error;
    std::optional<json> expanded = instances_.Expand(data, parentPath, error);
    if (!expanded) throw DataError(error);
    // The fields are read after every object exists, so what they point into must live as long.
    expanded_.push_back(std::make_unique<json>(std::move(*expanded)));
    // Each expansion has its own heap block, so this reference stays valid when later instances
    // make expanded_ grow.
    return *expanded_.back();
}

// Translates the keys of the file into the field names of the transform and leaves type and range
// checks to JsonFieldReader. Unknown keys are refused in the loop, so CheckAllKeysUsed is not
// called. A bad value is reported under the field name, as in "Crate > Transform.localPosition:
// expected 3 numbers, got 2".
void SceneLoader::ReadTransform(const json& data, GameObject& object, const std::string& where) {
    if (!data.is_object()) throw DataError(where + ": expected {\"position\", \"rotation\", \"scale\"}");
    json fields = json::object();
    for (const auto& [key, value] : data.items()) {
        if (key == "position")
            fields["localPosition"] = value;
        else if (key == "rotation")
            fields["localRotation"] = value;
        else if (key == "scale")
            fields["localScale"] = value;
        else
            throw DataError(where + ": unknown key \"" + key + "\" (position, rotation, scale)");
    }
    JsonFieldReader reader(fields, objectsByPath_, assets_, where);
    object.transform().VisitFields(reader);
}

}  // namespace engine
