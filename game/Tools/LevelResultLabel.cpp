#include "Tools/LevelResultLabel.h"

#include <engine/core/GameObject.h>

#include "GAME/Scripts/Run/GameController.h"

namespace glyph {

void LevelResultLabel::OnEnable() {
    // Found, not reached through Instance: a card must never make a run controller of its own.
    const auto* controller = engine::Find<GAME::Scripts::GameController>(true);
    if (!controller || !controller->lastResult()) return;
    const auto& result = *controller->lastResult();
    if (scoreText) scoreText->text = "SCORE " + std::to_string(result.score);
    if (bestText) bestText->text = result.newBest ? "NEW BEST!" : "BEST " + std::to_string(result.best);
    for (std::size_t i = 0; i < starTexts.size(); ++i)
        if (starTexts[i]) starTexts[i]->color = static_cast<int>(i) < result.stars ? starOn : starOff;
}

}  // namespace glyph
