/*
 * Turns an event name into a sound and, for the names BuzzFor knows, a vibration. Play looks up
 * both; Buzz can also be called directly with a length. The one buzzer is shared by the whole
 * program, and SetBuzzer replaces it.
 */
#include "Tools/GameSounds.h"

#include <string_view>

#include "KelvoSDK/Scripts/Managers/LumoAudioManager.h"

namespace glyph::GameSounds {
namespace {

using Assets::KelvoSDK::Scripts::LumoAudioManager;

// Built on first use, so it exists even for a caller that runs during static initialisation.
Buzzer& TheBuzzer() {
    static Buzzer buzzer;
    return buzzer;
}

int BuzzFor(std::string_view name) {
    // The string_view on the left makes this compare characters, not the constants' pointers.
    if (name == kGatePassUp || name == kGatePassDown) return kGateBuzz;
    if (name == kGlassBreak) return kGlassBuzz;
    // Zero stands for no vibration: Play's condition then skips Buzz, as for kMemberPop and
    // kArrow.
    return 0;
}

}  // namespace

void Play(const std::string& name) {
    if (LumoAudioManager* audio = LumoAudioManager::Awoken()) audio->PlayAudio(name);
    if (const int milliseconds = BuzzFor(name)) Buzz(milliseconds);
}

void SetBuzzer(Buzzer buzzer) {
    TheBuzzer() = std::move(buzzer);
}

void Buzz(int milliseconds) {
    const LumoAudioManager* audio = LumoAudioManager::Awoken();
    if (TheBuzzer() && audio && audio->isAudioPlaying) TheBuzzer()(milliseconds);
}

}  // namespace glyph::GameSounds
