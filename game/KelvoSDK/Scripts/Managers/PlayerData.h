#pragma once

#include <string_view>

namespace Assets::KelvoSDK::Scripts {

// PlayerData: a typed view of five keys of the settings store. Each getter reads the stored value
// when the key was ever written, else the default below; each setter writes at once. A stored
// switch is on only when it holds exactly 1 (any other number, written by something else, is off).
class PlayerData {
public:
    PlayerData();

    bool isAudioPlaying() const;
    void isAudioPlaying(bool value);
    float audioMasterVolume() const;
    void audioMasterVolume(float value);
    bool isMusicPlaying() const;
    void isMusicPlaying(bool value);
    float musicMasterVolume() const;
    void musicMasterVolume(float value);
    int Level() const;
    void Level(int value);

    static constexpr std::string_view kIsAudioPlaying = "isAudioPlaying";
    static constexpr std::string_view kAudioMasterVolume = "audioMasterVolume";
    static constexpr std::string_view kIsMusicPlaying = "isMusicPlaying";
    static constexpr std::string_view kMusicMasterVolume = "musicMasterVolume";
    static constexpr std::string_view kLevel = "level";

private:
    bool _isAudioPlaying;
    float _audioMasterVolume;
    bool _isMusicPlaying;
    float _musicMasterVolume;
    int level;
};

}  // namespace Assets::KelvoSDK::Scripts
