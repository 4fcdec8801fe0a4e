#include "Tools/LevelNumberLabel.h"

#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/ui/Text.h>

#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"

namespace glyph {

void LevelNumberLabel::OnEnable() {
    Refresh();
}

void LevelNumberLabel::LateUpdate() {
    Refresh();
}

void LevelNumberLabel::Refresh() {
    // Found, not reached through Instance: a label must never create a level manager of its own.
    const auto* levels = engine::Find<Assets::KelvoSDK::Scripts::LumoLevelManager>(true);
    if (!levels || !levels->currentLevel) return;
    const int level = levels->currentLevel->levelId;
    if (level == shown_) return;
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text) return;
    text->text = prefix + std::to_string(level);
    shown_ = level;
}

}  // namespace glyph
