/*
 * Reads and writes the sound, music and level settings directly in the current World's settings
 * store. Values are not cached: the members only stand in while a key is absent, and the setters
 * update them along with the store. Volumes are checked when read, not when written.
 */
#include "KelvoSDK/Scripts/Managers/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include <engine/core/Console.h>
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

// A volume is written as 1 (on) or 0 (off); one stored by something else outside that range (a
// level in decibels, 1e308) is clamped to it, and one that is not a number reads as the default.
// Said once for each key.
float ReadVolume(std::string_view key, float fallback) {
    const float stored = ReadFloat(key, fallback);
    // A NaN fails both comparisons and so goes on to the repair below.
    if (stored >= 0.0f && stored <= 1.0f) return stored;
    // NaN is tested first because std::clamp would hand it back unchanged. A stored -12 becomes 0,
    // a 3 becomes 1.
    const float used = std::isnan(stored) ? fallback : std::clamp(stored, 0.0f, 1.0f);
    // Static, so it is shared by both volume keys and lasts for the whole program, also across
    // Worlds.
    static std::set<std::string, std::less<>> told;
    if (told.insert(std::string(key)).second) {
        char text[96];
        std::snprintf(text, sizeof text, "%g is outside 0 (silent) to 1 (full); %g is used",
                      static_cast<double>(stored), static_cast<double>(used));
        engine::Console::LogWarning("settings: the stored \"" + std::string(key) + "\" of " + text);
    }
    return used;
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
    return ReadVolume(kAudioMasterVolume, _audioMasterVolume);
}

// Stores the value as given: after a 2 is set, the getter returns 1 and warns once.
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
    return ReadVolume(kMusicMasterVolume, _musicMasterVolume);
}

void PlayerData::musicMasterVolume(float value) {
    _musicMasterVolume = value;
    Store().SetFloat(kMusicMasterVolume, value);
}

// This is the key LumoLevelManager starts from, so a number set here decides the level at its next
// wake. The range is not checked here; that manager compares it with its list.
int PlayerData::Level() const {
    return Store().HasKey(kLevel) ? Store().GetInt(kLevel, level) : level;
}

void PlayerData::Level(int value) {
    level = value;
    Store().SetInt(kLevel, value);
}

}  // namespace Assets::KelvoSDK::Scripts
