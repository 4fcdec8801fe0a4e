// build-image-sets: makes the recognizers' example image sets. The histogram recognizer's
// training set holds every train writer's letters, drawn through the game's capture path as the
// game sees them (one capture per stroke at 60 Hz, the first accepted one counts), in its
// normalised form; with the variations of size, rotation, slant and stretch (and its own ones of a
// loose, quick hand) too when the cross-validation between writers says they help, on letters drawn at
// 60 Hz and at 120 Hz. The harnesses'
// test sets are clean letters drawn as a finger draws them — raw captures for the matrix harness, the
// normalised form for the histogram harness. The holdout split is never read. Rebuilding gives the same
// files.
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include <engine/data/Paths.h>

#include "CleanLetters.h"
#include "HumanLetters.h"
#include "ImageSets.h"
#include "LetterTemplates.h"
#include "StrokeReplay.h"
#include "TrainingRuns.h"

namespace {

using namespace glyph_tools;
using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Data::kDrawTypeCount;

constexpr int kCleanPerLetter = 20;
constexpr std::uint32_t kCleanSeed = 20240605;
// Clean letters the training set may also hold, made apart from the test sets' ones.
constexpr int kCleanTrainingPerLetter = 250;
constexpr std::uint32_t kCleanTrainingSeed = 7;
// Training images a letter sample may give: the recognition compares a drawing with every one,
// and 6 x 400 of them with the clean letters take about 0.3 ms here.
constexpr int kMostTrainingCopies = 6;

struct Sets {
    ImageSet histogramTrain{"histogram-train", {}};
    ImageSet matrixTest{"matrix-test", {}};
    ImageSet histogramTest{"histogram-test", {}};
};

// The captures that train: those of `used` variations that stand for their letter.
void CollectTraining(std::vector<const LetterCapture*>& training, const std::vector<LetterCapture>& captures,
                     const VariationSet& used) {
    for (const LetterCapture& capture : captures)
        if (capture.captured && capture.trains && used.contains(capture.variation))
            training.push_back(&capture);
}

void AddTraining(Sets& sets, const std::vector<const LetterCapture*>& training) {
    for (const LetterCapture* capture : training) {
        const std::string name =
            capture->name + (capture->variation ? "v" + std::to_string(capture->variation) : "");
        sets.histogramTrain.groups[static_cast<std::size_t>(capture->letter)].push_back(
            {name, std::make_unique<engine::Texture2D>(*capture->histogramForm)});
    }
}

bool AddTests(Sets& sets, std::string& error) {
    std::unique_ptr<StrokeReplay> replay = StrokeReplay::Open(ReplayOptions{.histogram = false}, error);
    if (!replay) return false;
    for (const CleanLetter& clean : MakeCleanLetters(kCleanPerLetter, kCleanSeed)) {
        const ReplayResult result = replay->Replay(clean.sample, clean.variation);
        if (result.status != CaptureStatus::Captured) {
            std::cout << "left out: " << clean.description << " (" << ToString(result.status) << ")\n";
            continue;
        }
        const auto letter = static_cast<std::size_t>(clean.sample.letter);
        const std::string name = "clean-" + std::to_string(clean.sample.repetition);
        sets.matrixTest.groups[letter].push_back(
            {name, std::make_unique<engine::Texture2D>(*result.capture)});
        sets.histogramTest.groups[letter].push_back({name, HistogramForm(*result.capture)});
    }
    return true;
}

void PrintCounts(const ImageSet& set) {
    std::cout << set.name << ":";
    for (int letter = 0; letter < kDrawTypeCount; ++letter)
        std::cout << " " << ToString(static_cast<DrawTypes>(letter)) << " " << set.groups[letter].size();
    std::cout << " (" << set.size() << " images)\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the recognizers' image sets from the train split of the human letters."};
    std::string strokes;
    std::string assets = engine::Paths::AssetsFolder().string();
    int folds = 5;
    std::string variations = "auto";
    app.add_option("--strokes", strokes, "the human letters file (JSON)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--assets", assets, "the assets folder to write imagesets/ into")->capture_default_str();
    app.add_option("--folds", folds, "writer folds of the cross-validation")
        ->check(CLI::Range(2, 20))
        ->capture_default_str();
    app.add_option("--variations", variations,
                   "train on the varied captures too: auto (those the cross-validation says help, up to 5), "
                   "yes (all), no")
        ->check(CLI::IsMember({"auto", "yes", "no"}))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    engine::Paths::SetAssetsFolder(assets);
    std::string error;
    std::optional<TrainWriters> train =
        CaptureTrainWriters("build-image-sets", strokes, variations != "no", folds, true);
    if (!train) return 1;
    std::vector<LetterCapture> clean;
    {
        std::unique_ptr<StrokeReplay> replay = StrokeReplay::Open(ReplayOptions{.histogram = false}, error);
        if (!replay) {
            std::cerr << "build-image-sets: " << error << '\n';
            return 1;
        }
        clean = CaptureCleanLetters(*replay, MakeCleanLetters(kCleanTrainingPerLetter, kCleanTrainingSeed));
    }
    const std::vector<LetterCapture>& captures = train->captures;
    const std::vector<LetterCapture>& fast = train->fast;
    const auto& writerFolds = train->folds;
    std::cout << "histogram recognizer, cross-validation between " << writerFolds.size()
              << " folds of train writers (game protocol, Game scene, 60 Hz)\n";
    // Each variation is kept when adding it to the training set scores better, as long as the
    // set stays small enough for a recognition within its time (kMostTrainingCopies of each sample).
    VariationSet used{0};
    CrossValidation best = CrossValidateHistogram(captures, writerFolds, used);
    PrintLine("as written", best);
    if (variations == "yes") {
        used = AllVariations(true, true);
        best = CrossValidateHistogram(captures, writerFolds, used);
        PrintLine("with every variation", best);
    }
    // Best first: each round adds the variation that scores best, while that is an improvement.
    // Clean generated letters always join the training set: the human letters alone leave some of
    // a careful player's letters misread, and the game must read those.
    const bool useClean = true;
    best = CrossValidateHistogram(captures, writerFolds, used, clean);
    PrintLine("and clean letters", best);
    const std::vector<LetterCapture> alsoTraining = useClean ? clean : std::vector<LetterCapture>{};
    // A round is judged on the held-out letters at 60 Hz and at 120 Hz together: the game runs on
    // phones of both rates.
    const auto bothRates = [&](const VariationSet& set) {
        return CrossValidateHistogram(captures, writerFolds, set, alsoTraining).right +
               CrossValidateHistogram(captures, writerFolds, set, alsoTraining, &fast).right;
    };
    int bestBoth = bothRates(used);
    while (variations == "auto" && static_cast<int>(used.size()) < kMostTrainingCopies) {
        std::optional<std::pair<int, int>> round;
        for (int v = 1; v <= VariationCount(true); ++v) {
            if (used.contains(v)) continue;
            VariationSet more = used;
            more.insert(v);
            const int right = bothRates(more);
            if (!round || right > round->second) round.emplace(v, right);
        }
        if (!round || round->second <= bestBoth) break;
        used.insert(round->first);
        bestBoth = round->second;
        best = CrossValidateHistogram(captures, writerFolds, used, alsoTraining);
        PrintLine("adding variation " + std::to_string(round->first), best);
    }
    std::cout << "chosen: the captures as written";
    for (const int v : used)
        if (v) std::cout << ", variation " << v;
    if (useClean) std::cout << ", " << clean.size() << " clean letters";
    std::cout << "\n";
    PrintLine("cross-validated", best);
    for (const std::string& misread : best.misreads)
        std::cout << "    misread: " << misread << '\n';
    PrintLine("the same at 120 Hz", CrossValidateHistogram(captures, writerFolds, used, alsoTraining, &fast));

    Sets sets;
    std::vector<const LetterCapture*> training;
    CollectTraining(training, captures, used);
    CollectTraining(training, alsoTraining, {0});
    AddTraining(sets, training);
    if (!AddTests(sets, error)) {
        std::cerr << "build-image-sets: " << error << '\n';
        return 1;
    }
    for (const ImageSet* set : {&sets.histogramTrain, &sets.matrixTest, &sets.histogramTest}) {
        if (!WriteImageSet(*set, assets, error)) {
            std::cerr << "build-image-sets: " << error << '\n';
            return 1;
        }
        PrintCounts(*set);
    }
    return 0;
}
