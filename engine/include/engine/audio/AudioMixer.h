#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

// AudioMixer: groups of sounds and the exposed float parameters that set their volumes. The game
// switches sound and music through SetFloat ("myMasterVol" 1 on, 0 off); what a source finally
// plays at is its own volume times its group's gain (AudioMixerGroup.h). The state is the same
// with or without a sound device: the platform only plays what it reads here.
//
// As data, a mixer is an asset file "<name>.mixer":
//   {"groups": [{"name": "Master", "volume": "myMasterVol"}, {"name": "Clicks", "parent": "Master"}],
//    "parameters": {"myMasterVol": 1}}
// Every "volume" must name a declared parameter and every "parent" an earlier group, so a mistake
// in the file fails its load with a message instead of leaving a sound silently muted.
namespace engine {

class AudioMixer final : public Object {
public:
    AudioMixer() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Exposed parameters: false (nothing set) for a name the mixer does not expose.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    void ExposeParameter(std::string name, float value);

    // Groups, in declaration order; the first is the master group.
    AudioMixerGroup& AddGroup(std::string name, std::string volumeParameter = "",
                              const AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view name) const;  // nullptr when none has that name
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Reads a ".mixer" asset file; nullptr with `error` naming the file and the problem.
    static std::unique_ptr<AudioMixer> LoadDescription(const std::filesystem::path& file, std::string& error);

private:
    std::string name_;
    std::map<std::string, float, std::less<>> parameters_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine
