/*
 * Turns a comma list of category names into flags and writes them over the debug managers of a
 * scene. Parse gives back a set only when every name is known. An empty text leaves the scene
 * alone, while "none" overwrites its flags with false.
 */
#include "DebugSwitches.h"

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"

std::optional<DebugSwitches> DebugSwitches::Parse(std::string_view text, std::string& error) {
    DebugSwitches s;
    if (text.empty()) return s;
    s.given_ = true;
    if (text == "none") return s;  // every category off, whatever the scene says
    std::size_t pos = 0;
    // With <= an empty last name is still looked at: "UI," leaves pos at 3, equal to the size, and
    // the name "" is refused. "UI" alone ends with pos 3 past size 2.
    while (pos <= text.size()) {
        const std::size_t comma = std::min(text.find(',', pos), text.size());
        const std::string_view name = text.substr(pos, comma - pos);
        pos = comma + 1;
        const bool all = name == "all";
        bool known = all;
        auto pick = [&](std::string_view category, bool& flag) {
            if (all || name == category) flag = known = true;
        };
        pick("UI", s.ui_);
        pick("Input", s.input_);
        pick("State", s.state_);
        pick("GameManager", s.gameManager_);
        pick("SingletonManager", s.singletonManager_);
        pick("AudioManager", s.audioManager_);
        if (!known) {
            error = "unknown category '" + std::string(name) +
                    "' (all, none, UI, Input, State, GameManager, SingletonManager, AudioManager)";
            return std::nullopt;
        }
    }
    return s;
}

void DebugSwitches::ApplyTo(engine::Scene& scene) const {
    if (!given_) return;
    // Flags that were not picked are written too, so "UI" also switches the other five off.
    for (const auto& object : scene.objects()) {
        auto* debug = object->GetComponent<Assets::KelvoSDK::Scripts::LumoDebugManager>();
        if (!debug) continue;
        debug->DeactivateDebugs = false;
        debug->UIDebug = ui_;
        debug->InputDebug = input_;
        debug->StateDebug = state_;
        debug->GameManager = gameManager_;
        debug->SingletonManager = singletonManager_;
        debug->AudioManager = audioManager_;
    }
}
