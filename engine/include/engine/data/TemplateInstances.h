#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// TemplateInstances: lets a scene or level file place a template by reference instead of copying
// it out:
//
//   {"template": "templates/DrawGate.json", "name": "Gate_2", "position": [0, 0, 55],
//    "fields": {"drawType": 3, "useLimit": 2, "Display.maxValue": 20}}
//
// The instance stands for the template's root object (named "name", else as the template names
// it), with "position", "rotation" and "scale" (or a whole "transform") and "active" replacing the
// template's own. A key of "fields" names a field of the root's components ("drawType") or of an
// object below it ("Display.maxValue", "Display/OperatorText.text"); "Display#NormalizedGate.maxValue"
// picks the component where two share a field name.
//
// References inside an instance resolve inside it: a text in the template's fields (or in an
// override) that is the template's root name, or starts with it and "/" or "#", is rewritten to
// the instance's own path, so each of twenty gates points at its own frame and letter. Templates
// may instance other templates; one that instances itself is refused.
//
// Expansion works on the data, before any object exists: the scene loader builds what comes out
// as if it had been written in the file, and tools that read level files as data see the same.
namespace engine {

class TemplateInstances {
public:
    static bool IsInstance(const nlohmann::json& object);

    // The objects `instance` stands for, with every instance below expanded too; `parentPath` is
    // the path of the object it sits under ("" at the top). Nullopt with `error` naming the
    // instance's path ("Level/Track/Gate_2 > fields.drawTipe: ...") when it cannot be expanded.
    std::optional<nlohmann::json> Expand(const nlohmann::json& instance, const std::string& parentPath,
                                         std::string& error);

    // `object` and everything below it with each instance expanded in place.
    std::optional<nlohmann::json> ExpandTree(const nlohmann::json& object, const std::string& parentPath,
                                             std::string& error);

    static constexpr int kMaxDepth = 8;  // templates inside templates

private:
    const nlohmann::json* Template(const std::string& assetPath, std::string& error);
    bool ExpandChildren(nlohmann::json& object, const std::string& path, std::string& error);

    std::map<std::string, nlohmann::json> templates_;  // parsed files, by asset path
    std::vector<std::string> chain_;                   // templates being expanded, outermost first
};

}  // namespace engine
