/*
 * Loads a volume mixer from JSON and keeps its named parameters and groups. LoadDescription checks
 * the top-level keys, then reads the parameters before the groups, because a group may name a
 * parameter as its volume and ReadGroups refuses one that is not there. Both readers write
 * straight into the new mixer and return a reason, or "" for success; on a reason the half-filled
 * mixer is dropped and the caller gets null. Afterwards SetFloat changes a level, and the groups
 * read it through GetFloat.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/data/FileReader.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::json;

// Reads the "groups" list into `mixer`; the reason it cannot, or "".
std::string ReadGroups(const json& groups, AudioMixer& mixer) {
    if (!groups.is_array()) return "\"groups\" must be a list";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const json& g = groups[i];
        const std::string where = "groups[" + std::to_string(i) + "]";
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string())
            return where + ": expected {\"name\": ..., \"volume\": ..., \"parent\": ...}";
        const std::string name = g["name"].get<std::string>();
        // FindGroup returns the first match, so a second group of the same name could never be
        // found by it.
        if (mixer.FindGroup(name)) return where + ": a second group named \"" + name + "\"";
        std::string volume = g.value("volume", std::string());
        float unused = 0.0f;
        if (!volume.empty() && !mixer.GetFloat(volume, unused))
            return where + ": volume parameter \"" + volume + "\" is not among \"parameters\"";
        const AudioMixerGroup* parent = nullptr;
        if (g.contains("parent")) {
            // Only groups already added are found, so a parent chain cannot loop back on itself,
            // and AudioMixerGroup::gain, which climbs it, comes to an end.
            parent = g["parent"].is_string() ? mixer.FindGroup(g["parent"].get<std::string>()) : nullptr;
            if (!parent) return where + ": \"parent\" must name a group declared before it";
        }
        mixer.AddGroup(name, std::move(volume), parent);
    }
    return "";
}

std::string ReadParameters(const json& parameters, AudioMixer& mixer) {
    if (!parameters.is_object()) return "\"parameters\" must map names to numbers";
    for (const auto& [name, value] : parameters.items()) {
        if (!value.is_number()) return "parameter \"" + name + "\" must be a number";
        // The game writes 1 for on and 0 for off; a mixer level in decibels (-80) or a huge
        // number would be taken for a volume it is not.
        const double level = value.get<double>();
        if (!(level >= 0.0 && level <= 1.0))
            return "parameter \"" + name + "\" is " + value.dump() +
                   "; a volume runs from 0 (silent) to 1 (full)";
        mixer.ExposeParameter(name, static_cast<float>(level));
    }
    return "";
}

}  // namespace

// Changes only a parameter that exists; an unknown name gives false and is not added. The range is
// not checked: 2 is stored as 2, and AudioMixerGroup::gain clamps it.
bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    it->second = value;
    return true;
}

// For an unknown name value is left as it was, and AudioMixerGroup::gain counts on that for its
// default of 1.
bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    value = it->second;
    return true;
}

void AudioMixer::ExposeParameter(std::string name, float value) {
    parameters_[std::move(name)] = value;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, std::string volumeParameter,
                                      const AudioMixerGroup* parent) {
    // Each group has its own allocation, so the returned reference and the parent pointers still
    // hold after the vector grows.
    groups_.push_back(
        std::make_unique<AudioMixerGroup>(*this, std::move(name), std::move(volumeParameter), parent));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : groups_)
        if (group->name() == name) return group.get();
    return nullptr;
}

std::unique_ptr<AudioMixer> AudioMixer::LoadDescription(const std::filesystem::path& file,
                                                        std::string& error) {
    std::string why;
    const auto text = FileReader::ReadText(file, why);
    if (!text) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    // The false turns exceptions off: broken text yields a discarded value, which is tested next.
    const json data = json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        error = file.string() + R"(: expected {"groups": [...], "parameters": {...}} (not valid JSON))";
        return nullptr;
    }
    for (const auto& [key, value] : data.items())
        if (key != "groups" && key != "parameters") {
            error =
                file.string() + ": unknown key \"" + key + "\" (a mixer has \"groups\" and \"parameters\")";
            return nullptr;
        }
    auto mixer = std::make_unique<AudioMixer>();
    mixer->SetName(file.stem().string());
    why = data.contains("parameters") ? ReadParameters(data["parameters"], *mixer) : "";
    // A missing "groups" reads as an empty list, which passes ReadGroups and is caught by the
    // check after it.
    if (why.empty()) why = ReadGroups(data.value("groups", json::array()), *mixer);
    if (why.empty() && mixer->groups().empty()) why = "a mixer needs at least one group";
    if (!why.empty()) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    return mixer;
}

}  // namespace engine
