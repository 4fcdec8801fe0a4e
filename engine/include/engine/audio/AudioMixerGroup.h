#pragma once

#include <string>

#include "engine/core/Object.h"

// AudioMixerGroup: one channel strip of an AudioMixer (AudioMixer.h), which owns it. Sources route
// to a group (AudioSource::outputAudioMixerGroup); a group's gain is its own volume parameter times
// its parent's gain, so muting the master group silences everything below it. Data files name a
// group by its mixer and its name: "mixers/Effects.mixer#Master".
namespace engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, std::string volumeParameter,
                    const AudioMixerGroup* parent);

    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return mixer_; }
    const AudioMixerGroup* parent() const { return parent_; }
    // The exposed parameter that sets this group's volume ("" for none): 1 audible, 0 silent,
    // linear in between, clamped to 0 ... 1.
    const std::string& volumeParameter() const { return volumeParameter_; }

    float gain() const;  // this group's volume times every parent's

private:
    AudioMixer& mixer_;
    std::string name_;
    std::string volumeParameter_;
    const AudioMixerGroup* parent_;
};

}  // namespace engine
