#pragma once

#include <functional>
#include <string>

// GameSounds: the run's events made audible — a gate passed, a member falling, glass breaking,
// arrows loosed — played by name through the scene's audio manager, as the screens' buttons are.
// The gameplay classes call Play at the moment of their event. The sounds go to the audio manager
// the game manager woke (LumoAudioManager::Awoken), found without a search, so a frame that
// removes hundreds of members pays nothing for sound; a scene without one (tests, tools) is silent.
//
// Where the device can vibrate (a phone's browser), the platform sets a buzzer, and the run's
// strongest moments are felt as well: a gate passed, glass broken (both through Play) and the level
// lost (Buzz). A buzz follows the sound switch: with sound effects off the phone stays still too.
namespace glyph::GameSounds {

inline constexpr const char* kGatePassUp = "GatePassUp";
inline constexpr const char* kGatePassDown = "GatePassDown";
inline constexpr const char* kMemberPop = "MemberPop";
inline constexpr const char* kGlassBreak = "GlassBreak";
inline constexpr const char* kArrow = "Arrow";

// How long each felt moment buzzes, in milliseconds: short taps for the run, a longer one for the end.
inline constexpr int kGateBuzz = 20;
inline constexpr int kGlassBuzz = 40;
inline constexpr int kLevelLostBuzz = 150;

void Play(const std::string& name);

using Buzzer = std::function<void(int milliseconds)>;
void SetBuzzer(Buzzer buzzer);  // empty: no vibration (the default)
// Through the buzzer, when there is one, the woken audio manager's sound switch is on.
void Buzz(int milliseconds);

}  // namespace glyph::GameSounds
