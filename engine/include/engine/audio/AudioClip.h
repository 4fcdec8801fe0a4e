#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

// AudioClip: a sound as 16-bit PCM samples, mono or stereo, read from a WAV file ("sounds/click.wav"
// names one in data files; the AssetStore owns the loaded ones). Anything else in the file — another
// sample format, a third channel, a cut-off data chunk — fails the load with one error naming the
// file and what was wrong, so a bad sound never plays as noise.
namespace engine {

class AudioClip final : public Object {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }                             // 1 or 2
    int frequency() const { return frequency_; }                           // sample frames per second
    int samplesPerChannel() const;                                         // frames
    float length() const;                                                  // seconds
    const std::vector<std::int16_t>& samples() const { return samples_; }  // interleaved

    // Reads a RIFF/WAVE file of 16-bit PCM; nullptr with `error` naming the file and the problem.
    static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string& error);
    // The same from bytes in memory; `name` is what errors and the clip are called.
    static std::unique_ptr<AudioClip> ParseWav(const std::vector<std::uint8_t>& bytes,
                                               const std::string& name, std::string& error);
    // The clip as a RIFF/WAVE file (what LoadWav reads back unchanged).
    std::vector<std::uint8_t> ToWav() const;

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
