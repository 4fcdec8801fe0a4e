/*
 * Replaces a template instance in a scene file with the JSON of the objects it stands for, before
 * any scene object is built from it. Expand copies the stored template, expands the instances
 * among its children, applies the field overrides, rewrites the paths in the copy and lays the
 * instance's own settings on top. Expand, ExpandTree and ExpandChildren call one another to reach
 * nested instances, while chain_ lists the templates being expanded at that moment. Failures come
 * back as an empty result, with the reason in the caller's error text.
 */
#include "engine/data/TemplateInstances.h"

#include <set>

#include "engine/core/Fields.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"

namespace engine {
namespace {

using json = nlohmann::json;

// The names of a component class's fields, read off the class itself: an override may set a field
// the template leaves at its default.
class FieldNames final : public FieldVisitor {
public:
    std::set<std::string> names;

    void Value(const char* name, bool&) override { names.insert(name); }
    void Value(const char* name, int&) override { names.insert(name); }
    void Value(const char* name, unsigned&) override { names.insert(name); }
    void Value(const char* name, float&) override { names.insert(name); }
    void Value(const char* name, double&) override { names.insert(name); }
    void Value(const char* name, std::string&) override { names.insert(name); }
    void Value(const char* name, glm::vec2&) override { names.insert(name); }
    void Value(const char* name, glm::vec3&) override { names.insert(name); }
    void Value(const char* name, glm::vec4&) override { names.insert(name); }
    void Value(const char* name, glm::quat&) override { names.insert(name); }
    void Value(const char* name, Color&) override { names.insert(name); }
    void Enum(const char* name, long long&) override { names.insert(name); }
    void Reference(const char* name, RefField&) override { names.insert(name); }
    // Lists and records are noted by name without descending into them, so an override replaces
    // such a field as a whole.
    void List(const char* name, ListField&) override { names.insert(name); }
    void Record(const char* name, RecordField&) override { names.insert(name); }
    void Listeners(const char* name, std::vector<PersistentCall>&) override { names.insert(name); }
};

// Creates a throwaway component just to ask for its fields. A class the registry does not know
// counts as having none.
bool HasField(const std::string& className, const std::string& field) {
    auto component = ComponentRegistry::Create(className);
    if (!component) return false;
    FieldNames names;
    component->VisitFields(names);
    return names.names.contains(field);
}

// There is no "components" or "children" here: an instance can adjust what the template holds but
// cannot add to it.
const std::set<std::string> kInstanceKeys = {"template", "name",  "about",  "active", "transform", "position",
                                             "rotation", "scale", "fields", "tag",    "layer"};

// Rewrites every text naming the template's objects ("Gate", "Gate/Frame", "Gate#DrawGate") to
// name the instance's.
void Rebase(json& value, const std::string& from, const std::string& to) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The character after the name must be '/' or '#', so with "Gate" as from, "Gateway" stays
        // as it is while "Gate#DrawGate" becomes "Yard/Gate2#DrawGate". The text refers into value
        // itself; the new string is complete before the assignment replaces it.
        if (text == from || (text.size() > from.size() && text.starts_with(from) &&
                             (text[from.size()] == '/' || text[from.size()] == '#')))
            value = to + text.substr(from.size());
    } else if (value.is_array() || value.is_object()) {
        for (json& item : value)
            Rebase(item, from, to);
    }
}

// Touches only the "fields" of components, here and in all children, so object names, tags and
// class names keep their text.
void RebaseObject(json& object, const std::string& from, const std::string& to) {
    if (object.contains("components") && object["components"].is_array())
        for (json& component : object["components"])
            if (component.is_object() && component.contains("fields")) Rebase(component["fields"], from, to);
    if (object.contains("children") && object["children"].is_array())
        for (json& child : object["children"])
            if (child.is_object()) RebaseObject(child, from, to);
}

// The object at `path` ("Display/Slider") below `root`; nullptr when there is none.
json* Below(json& root, const std::string& path) {
    json* at = &root;
    std::size_t start = 0;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        json* next = nullptr;
        if (at->contains("children") && (*at)["children"].is_array())
            for (json& child : (*at)["children"])
                if (child.is_object() && child.value("name", "GameObject") == name) {
                    next = &child;
                    break;
                }
        if (!next) return nullptr;
        at = next;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return at;
}

// Sets one override into the expanded template; the text of what is wrong, or "".
std::string Override(json& root, const std::string& key, const json& value) {
    // "Display/Slider#Slider.value" splits at the last dot into the field "value" and a target,
    // and the target at '#' into the object "Display/Slider" and the class "Slider". A plain
    // "speed" leaves both empty and means a component of the root. Using the last dot allows dots
    // in object names.
    const std::size_t dot = key.rfind('.');
    const std::string target = dot == std::string::npos ? "" : key.substr(0, dot);
    const std::string field = dot == std::string::npos ? key : key.substr(dot + 1);
    const std::size_t hash = target.find('#');
    const std::string objectPath = target.substr(0, hash);
    const std::string className = hash == std::string::npos ? "" : target.substr(hash + 1);
    if (field.empty()) return "no field named";
    json* object = Below(root, objectPath);
    if (!object) return "the template has no object \"" + objectPath + "\"";
    const std::string where = objectPath.empty() ? "the template's root" : "\"" + objectPath + "\"";
    json* chosen = nullptr;
    std::string chosenClass;
    if (object->contains("components") && (*object)["components"].is_array()) {
        for (json& component : (*object)["components"]) {
            if (!component.is_object() || !component.contains("class") || !component["class"].is_string())
                continue;
            const std::string cls = component["class"].get<std::string>();
            if (!className.empty() && cls != className) continue;
            if (!HasField(cls, field)) continue;
            // The search goes on after a match to find a second one: a field that two components
            // share is refused rather than given to whichever comes first.
            if (chosen)
                return "both " + chosenClass + " and " + cls + " of " + where + " have a field \"" + field +
                       "\"; write \"" + objectPath + "#" + chosenClass + "." + field + "\"";
            chosen = &component;
            chosenClass = cls;
        }
    }
    if (!chosen)
        return className.empty() ? "no component of " + where + " has a field \"" + field + "\""
                                 : where + " has no " + className + " with a field \"" + field + "\"";
    // The template may leave all fields of a component at their defaults, so the object that takes
    // the value may have to be created.
    if (!chosen->contains("fields") || !(*chosen)["fields"].is_object()) (*chosen)["fields"] = json::object();
    (*chosen)["fields"][field] = value;
    return {};
}

}  // namespace

bool TemplateInstances::IsInstance(const json& object) {
    return object.is_object() && object.contains("template");
}

// Reads each template file once and keeps it unexpanded, because names and paths differ from one
// instance to the next. A failed read is not stored. The root of a template may not itself be an
// instance; only its children may.
const json* TemplateInstances::Template(const std::string& assetPath, std::string& error) {
    if (auto it = templates_.find(assetPath); it != templates_.end()) return &it->second;
    const auto file = Paths::ResolveAsset(assetPath);
    if (file.empty()) {
        error = "\"" + assetPath + "\" is not a path inside the assets folder";
        return nullptr;
    }
    std::optional<json> data = JsonText::ParseFile(file, assetPath, error);
    if (!data) return nullptr;
    if (!data->is_object() || IsInstance(*data)) {
        error = assetPath + ": expected one object at the top";
        return nullptr;
    }
    return &templates_.emplace(assetPath, std::move(*data)).first->second;
}

std::optional<json> TemplateInstances::Expand(const json& instance, const std::string& parentPath,
                                              std::string& error) {
    // The type is tested here as well as further down, because the name is needed for the error
    // prefix before the check that reports a bad one.
    const std::string named = instance.contains("name") && instance["name"].is_string()
                                  ? instance["name"].get<std::string>()
                                  : std::string();
    const std::string here = (parentPath.empty() ? "" : parentPath + "/") + (named.empty() ? "?" : named);
    auto fail = [&](const std::string& what) {
        error = here + " > " + what;
        return std::nullopt;
    };
    if (!instance["template"].is_string()) return fail("template: expected an asset path");
    const std::string assetPath = instance["template"].get<std::string>();
    for (const auto& [key, value] : instance.items())
        if (!kInstanceKeys.contains(key)) return fail("unknown key \"" + key + "\" in a template instance");
    if (instance.contains("name") && !instance["name"].is_string()) return fail("name: expected a text");
    // The chain holds only templates still being expanded. A template may therefore appear twice
    // side by side, but one that reaches itself, directly or through others, would never end and
    // is refused.
    if (std::find(chain_.begin(), chain_.end(), assetPath) != chain_.end())
        return fail("template: \"" + assetPath + "\" instances itself");
    if (static_cast<int>(chain_.size()) >= kMaxDepth)
        return fail("template: templates nested deeper than " + std::to_string(kMaxDepth));
    std::string why;
    const json* found = Template(assetPath, why);
    if (!found) return fail("template: " + why);
    // A copy, since the stored template serves other instances too and everything below changes
    // the object.
    json object = *found;
    const std::string rootName = object.value("name", "GameObject");
    const std::string name = named.empty() ? rootName : named;
    const std::string path = (parentPath.empty() ? "" : parentPath + "/") + name;
    object["name"] = name;

    chain_.push_back(assetPath);
    // The children get the template's own root name as their parent path, not the final one. A
    // nested "Light#Glow" first becomes "Gate/Lamp#Glow", which the later RebaseObject call turns
    // into "Yard/Gate2/Lamp#Glow".
    const bool expanded = ExpandChildren(object, rootName, error);
    // Popped before the result is looked at, so the chain is restored on failure as well.
    chain_.pop_back();
    if (!expanded) return fail("template \"" + assetPath + "\": " + error);

    // Overrides come after the children are expanded, so they can reach into nested instances, and
    // before the paths are rewritten, so their values may name objects as the template does.
    if (instance.contains("fields")) {
        if (!instance["fields"].is_object()) return fail("fields: expected an object of overrides");
        for (const auto& [key, value] : instance["fields"].items())
            if (const std::string wrong = Override(object, key, value); !wrong.empty())
                return fail("fields.\"" + key + "\": " + wrong);
    }
    RebaseObject(object, rootName, path);

    // A "transform" replaces the template's as a whole, while a single key changes only its own
    // part: with a template scale of 2, "position" alone keeps that scale.
    if (instance.contains("transform")) object["transform"] = instance["transform"];
    for (const char* key : {"position", "rotation", "scale"})
        if (instance.contains(key)) {
            if (!object.contains("transform") || !object["transform"].is_object())
                object["transform"] = json::object();
            object["transform"][key] = instance[key];
        }
    for (const char* key : {"active", "tag", "layer", "about"})
        if (instance.contains(key)) object[key] = instance[key];
    return object;
}

// Expands the object itself or, if it is a plain one, the instances below it. A child that is not
// an object is returned unchanged, and the scene loader refuses it later.
std::optional<json> TemplateInstances::ExpandTree(const json& object, const std::string& parentPath,
                                                  std::string& error) {
    if (IsInstance(object)) return Expand(object, parentPath, error);
    json copy = object;
    const std::string name = object.is_object() ? object.value("name", "GameObject") : "?";
    if (!ExpandChildren(copy, (parentPath.empty() ? "" : parentPath + "/") + name, error))
        return std::nullopt;
    return copy;
}

// Missing or misshapen "children" are no failure here. On an error the object is left partly
// expanded, which does no harm because both callers drop their copy.
bool TemplateInstances::ExpandChildren(json& object, const std::string& path, std::string& error) {
    if (!object.is_object() || !object.contains("children") || !object["children"].is_array()) return true;
    for (json& child : object["children"]) {
        std::optional<json> expanded = ExpandTree(child, path, error);
        if (!expanded) return false;
        child = std::move(*expanded);
    }
    return true;
}

}  // namespace engine
