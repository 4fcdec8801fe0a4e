// build-letter-templates: makes the matrix recognizer's letter templates from the train writers.
// Every train letter is drawn through the game's capture path as the game sees it (one capture
// per stroke at 60 Hz, the first accepted one counts), once as written and once per variation of
// size, rotation, slant, stretch, hooks and speed. The number of templates per letter is chosen by
// cross-validation between writers: for each candidate, each fold of writers is scored by
// templates built from the other folds. A cluster of no more captures than one drawing makes with
// its variations (--fewest-drawings) is one writer's oddity and makes no further template. The
// chosen count is then built from all train writers and written to assets/letters, with the Game
// and playground scenes' template lists. The holdout split is never read. Rebuilding gives the
// same files.
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include <engine/data/Paths.h>

#include "HumanLetters.h"
#include "LetterTemplates.h"
#include "StrokeReplay.h"
#include "TrainingRuns.h"

namespace {

using namespace glyph_tools;
using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Data::kDrawTypeCount;
using Counts = std::array<int, kDrawTypeCount>;

std::string CountsText(const Counts& counts) {
    std::string text;
    for (int letter = 0; letter < kDrawTypeCount; ++letter)
        text +=
            (letter ? " " : "") + ToString(static_cast<DrawTypes>(letter)) + std::to_string(counts[letter]);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Builds the matrix recognizer's letter templates from the train split of the human letters."};
    std::string strokes;
    std::string assets = engine::Paths::AssetsFolder().string();
    int folds = 5;
    int most = 6;
    int fewestDrawings = 1;
    app.add_option("--strokes", strokes, "the human letters file (JSON)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--assets", assets, "the assets folder to write letters/ into")->capture_default_str();
    app.add_option("--folds", folds, "writer folds of the cross-validation")
        ->check(CLI::Range(2, 20))
        ->capture_default_str();
    app.add_option("--most", most, "the most templates a letter may get")
        ->check(CLI::Range(1, 12))
        ->capture_default_str();
    app.add_option("--fewest-drawings", fewestDrawings,
                   "a further template must stand for more captures than this many drawings make")
        ->check(CLI::Range(0, 20))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    engine::Paths::SetAssetsFolder(assets);
    std::string error;
    std::optional<TrainWriters> train = CaptureTrainWriters("build-letter-templates", strokes, true, folds);
    if (!train) return 1;
    const std::vector<LetterCapture>& captures = train->captures;
    const auto& writerFolds = train->folds;
    std::cout << "cross-validation between " << writerFolds.size()
              << " folds of train writers (game protocol, Game scene, 60 Hz)\n";

    // The same count for every letter first, for each way of training: on the captures as
    // written or with their variations too, with the templates' cells refined or not.
    struct Recipe {
        Counts counts{};
        bool varied = false;
        bool refine = false;
        // A cluster no larger than what so few drawings make (with their variations, when those
        // train) is one writer's oddity, not a way of writing: it makes no further template.
        int Fewest(int drawings) const {
            return drawings * (varied ? static_cast<int>(kVariations.size()) + 1 : 1) + 1;
        }
    } chosen;
    double best = -1.0;
    const auto score = [&](const Recipe& recipe) {
        return CrossValidateMatrix(captures, writerFolds, recipe.counts, recipe.varied, recipe.refine,
                                   recipe.Fewest(fewestDrawings));
    };
    for (const bool varied : {false, true})
        for (const bool refine : {false, true}) {
            std::cout << "trained on captures " << (varied ? "and their variations" : "as written")
                      << (refine ? ", cells refined" : "") << "\n";
            for (int count = 1; count <= most; ++count) {
                Recipe recipe{.varied = varied, .refine = refine};
                recipe.counts.fill(count);
                const CrossValidation cv = score(recipe);
                PrintLine(std::to_string(count) + " a letter", cv);
                if (cv.Ratio() > best) {
                    best = cv.Ratio();
                    chosen = recipe;
                }
            }
        }
    // Then letter by letter: one more or one fewer template where that scores better.
    std::cout << "letter by letter\n";
    for (bool improved = true; improved;) {
        improved = false;
        for (int letter = 0; letter < kDrawTypeCount; ++letter)
            for (const int step : {1, -1}) {
                Recipe recipe = chosen;
                recipe.counts[letter] += step;
                if (recipe.counts[letter] < 1 || recipe.counts[letter] > most) continue;
                const CrossValidation cv = score(recipe);
                if (cv.Ratio() > best) {
                    best = cv.Ratio();
                    chosen = recipe;
                    improved = true;
                    PrintLine(CountsText(recipe.counts), cv);
                }
            }
    }
    std::cout << "chosen: " << CountsText(chosen.counts)
              << (chosen.varied ? ", trained with variations" : ", trained as written")
              << (chosen.refine ? ", cells refined" : "") << "\n";
    const CrossValidation chosenScore = score(chosen);
    PrintLine("cross-validated", chosenScore);
    for (const std::string& misread : chosenScore.misreads)
        std::cout << "    misread: " << misread << '\n';
    PrintLine("the same at 120 Hz",
              CrossValidateMatrix(captures, writerFolds, chosen.counts, chosen.varied, chosen.refine,
                                  chosen.Fewest(fewestDrawings), &train->fast));

    std::vector<const LetterCapture*> all;
    for (const LetterCapture& capture : captures)
        if (capture.captured && capture.trains && (chosen.varied || capture.variation == 0))
            all.push_back(&capture);
    const std::vector<LetterTemplate> templates =
        BuildTemplates(all, chosen.counts, chosen.refine, chosen.Fewest(fewestDrawings));
    // What the shipped templates make of every train letter as written (not a cross-validation:
    // they learnt from these writers).
    CrossValidation shipped;
    for (const LetterCapture& capture : captures) {
        if (capture.variation != 0) continue;
        const auto letter = static_cast<std::size_t>(capture.letter);
        ++shipped.samples;
        ++shipped.letterSamples[letter];
        if (capture.captured && ClassifyCells(templates, capture.cells) == capture.letter) {
            ++shipped.right;
            ++shipped.letterRight[letter];
        }
    }
    PrintLine("shipped, on every writer", shipped);
    if (!WriteTemplates(templates, assets, error)) {
        std::cerr << "build-letter-templates: " << error << '\n';
        return 1;
    }
    const std::vector<std::string> paths = TemplatePaths(templates);
    for (std::size_t k = 0; k < templates.size(); ++k)
        std::cout << paths[k] << ": " << templates[k].members << " captures\n";
    return 0;
}
