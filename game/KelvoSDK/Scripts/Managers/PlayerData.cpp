#include "KelvoSDK/Scripts/Managers/PlayerData.h"

#include <engine/core/World.h>
#include <engine/store/SettingsStore.h>

namespace Assets::KelvoSDK::Scripts {
namespace {

engine::SettingsStore& Store() {
    return engine::World::Current().settings();
}

bool ReadSwitch(std::string_view key, bool fallback) {
    return Store().HasKey(key) ? Store().GetInt(key) == 1 : fallback;
}

float ReadFloat(std::string_view key, float fallback) {
    return Store().HasKey(key) ? Store().GetFloat(key, fallback) : fallback;
}

}  // namespace

PlayerData::PlayerData()
    : _isAudioPlaying(true),
      _audioMasterVolume(1.0f),
      _isMusicPlaying(true),
      _musicMasterVolume(1.0f),
      level(1) {}

bool PlayerData::isAudioPlaying() const {
    return ReadSwitch(kIsAudioPlaying, _isAudioPlaying);
}

void PlayerData::isAudioPlaying(bool value) {
    _isAudioPlaying = value;
    Store().SetInt(kIsAudioPlaying, value ? 1 : 0);
}

float PlayerData::audioMasterVolume() const {
    return ReadFloat(kAudioMasterVolume, _audioMasterVolume);
}

void PlayerData::audioMasterVolume(float value) {
    _audioMasterVolume = value;
    Store().SetFloat(kAudioMasterVolume, value);
}

bool PlayerData::isMusicPlaying() const {
    return ReadSwitch(kIsMusicPlaying, _isMusicPlaying);
}

void PlayerData::isMusicPlaying(bool value) {
    _isMusicPlaying = value;
    Store().SetInt(kIsMusicPlaying, value ? 1 : 0);
}

float PlayerData::musicMasterVolume() const {
    return ReadFloat(kMusicMasterVolume, _musicMasterVolume);
}

void PlayerData::musicMasterVolume(float value) {
    _musicMasterVolume = value;
    Store().SetFloat(kMusicMasterVolume, value);
}

int PlayerData::Level() const {
    return Store().HasKey(kLevel) ? Store().GetInt(kLevel, level) : level;
}

void PlayerData::Level(int value) {
    level = value;
    Store().SetInt(kLevel, value);
}

}  // namespace Assets::KelvoSDK::Scripts
