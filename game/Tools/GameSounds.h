#pragma once

#include <string>

// GameSounds: the run's events made audible — a gate passed, a member falling, glass breaking,
// arrows loosed — played by name through the scene's audio manager, as the screens' buttons are.
// The gameplay classes call Play at the moment of their event; a scene without an audio manager
// (tests, tools) stays silent. A frame that removes hundreds of members looks the manager up at
// most once, so sound costs a crowd nothing.
namespace glyph::GameSounds {

inline constexpr const char* kGatePassUp = "GatePassUp";
inline constexpr const char* kGatePassDown = "GatePassDown";
inline constexpr const char* kMemberPop = "MemberPop";
inline constexpr const char* kGlassBreak = "GlassBreak";
inline constexpr const char* kArrow = "Arrow";

void Play(const std::string& name);

}  // namespace glyph::GameSounds
