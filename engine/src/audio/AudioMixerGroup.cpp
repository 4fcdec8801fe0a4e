/*
 * Computes a group's loudness from its own mixer parameter and those of its parents.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, std::string volumeParameter,
                                 const AudioMixerGroup* parent)
    : mixer_(mixer), name_(std::move(name)), volumeParameter_(std::move(volumeParameter)), parent_(parent) {}

// Each level is clamped before multiplying: 0.5 under a parent set to 2 gives 0.5. Without a
// parameter a level counts as 1.
float AudioMixerGroup::gain() const {
    float own = 1.0f;
    if (!volumeParameter_.empty()) mixer_.GetFloat(volumeParameter_, own);
    own = std::clamp(own, 0.0f, 1.0f);
    return parent_ ? own * parent_->gain() : own;
}

}  // namespace engine
