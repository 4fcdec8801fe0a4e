#pragma once

#include <string>
#include <vector>

#include <engine/core/Color.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/ui/Text.h>

// LevelResultLabel: the level-completed card's account of the run — the score, one to three stars
// and the best score of the level, or "NEW BEST!" when this run set it. It reads the run
// controller's result each time its panel is shown.
namespace glyph {

class LevelResultLabel : public engine::Script<LevelResultLabel> {
public:
    LevelResultLabel() = default;

    template <class V>
    void Fields(V& v) {
        v("scoreText", scoreText);
        v("bestText", bestText);
        v("starTexts", starTexts);
        v("starOn", starOn);
        v("starOff", starOff);
    }

    void OnEnable() override;

    engine::Ref<engine::Text> scoreText;               // "SCORE 72"
    engine::Ref<engine::Text> bestText;                // "BEST 80" or "NEW BEST!"
    std::vector<engine::Ref<engine::Text>> starTexts;  // one per star, lit in starOn
    engine::Color starOn{1.0f, 0.78f, 0.1f, 1.0f};
    engine::Color starOff{0.5f, 0.5f, 0.55f, 0.6f};
};

}  // namespace glyph
