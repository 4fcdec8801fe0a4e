#pragma once

#include <string>

// GameSounds: the run's events made audible — a gate passed, a member falling, glass breaking,
// arrows loosed — played by name through the scene's audio manager, as the screens' buttons are.
// The gameplay classes call Play at the moment of their event. The sounds go to the audio manager
// the game manager woke (LumoAudioManager::Awoken), found without a search, so a frame that
// removes hundreds of members pays nothing for sound; a scene without one (tests, tools) is silent.
namespace glyph::GameSounds {

inline constexpr const char* kGatePassUp = "GatePassUp";
inline constexpr const char* kGatePassDown = "GatePassDown";
inline constexpr const char* kMemberPop = "MemberPop";
inline constexpr const char* kGlassBreak = "GlassBreak";
inline constexpr const char* kArrow = "Arrow";

void Play(const std::string& name);

}  // namespace glyph::GameSounds
