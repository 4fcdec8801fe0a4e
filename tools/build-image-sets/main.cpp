// build-image-sets: makes the recognizers' example image sets from the train split of the human
// letters, drawn through the game's capture path. The first half of the train writers (by id)
// give the histogram recognizer's training set, in its normalised form; the other half give the
// test sets — raw captures for the matrix harness, the normalised form for the histogram harness.
// The holdout split is never read. Rebuilding gives the same files.
#include <cstdio>
#include <iostream>
#include <set>
#include <string>

#include <CLI/CLI.hpp>

#include <engine/data/Paths.h>

#include "HumanLetters.h"
#include "ImageSets.h"
#include "StrokeReplay.h"

namespace {

using namespace glyph_tools;

struct Sets {
    ImageSet histogramTrain{"histogram-train", {}};
    ImageSet matrixTest{"matrix-test", {}};
    ImageSet histogramTest{"histogram-test", {}};
};

// The first half of the writers by id (the smaller half when their number is odd).
std::set<std::string> TrainingWriters(const std::vector<LetterSample>& samples) {
    const std::vector<std::string> writers = WritersById(samples);
    return {writers.begin(), writers.begin() + static_cast<std::ptrdiff_t>(writers.size() / 2)};
}

NamedImage Named(const LetterSample& sample, std::unique_ptr<engine::Texture2D> image) {
    return {sample.Name(), std::move(image)};
}

void Add(Sets& sets, const LetterSample& sample, const engine::Texture2D& capture, bool training) {
    const auto letter = static_cast<std::size_t>(sample.letter);
    if (training) {
        sets.histogramTrain.groups[letter].push_back(Named(sample, HistogramForm(capture)));
        return;
    }
    sets.matrixTest.groups[letter].push_back(Named(sample, std::make_unique<engine::Texture2D>(capture)));
    sets.histogramTest.groups[letter].push_back(Named(sample, HistogramForm(capture)));
}

// Draws every sample; the ones that give no capture are named and left out.
bool Build(const HumanLetters& letters, Sets& sets, std::string& error) {
    std::unique_ptr<StrokeReplay> replay = StrokeReplay::Open(ReplayOptions{.histogram = false}, error);
    if (!replay) return false;
    const std::set<std::string> training = TrainingWriters(letters.samples);
    for (const LetterSample& sample : letters.samples) {
        const ReplayResult result = replay->Replay(sample);
        if (result.status != CaptureStatus::Captured) {
            std::cout << "left out: " << ToString(sample.letter) << " " << sample.Name() << " ("
                      << ToString(result.status) << ")\n";
            continue;
        }
        Add(sets, sample, *result.capture, training.contains(sample.writer));
    }
    return true;
}

void PrintCounts(const ImageSet& set) {
    std::cout << set.name << ":";
    for (int letter = 0; letter < GAME::Scripts::Data::kDrawTypeCount; ++letter)
        std::cout << " " << ToString(static_cast<GAME::Scripts::Data::DrawTypes>(letter)) << " "
                  << set.groups[letter].size();
    std::cout << " (" << set.size() << " images)\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the recognizers' image sets from the train split of the human letters."};
    std::string strokes;
    std::string assets = engine::Paths::AssetsFolder().string();
    app.add_option("--strokes", strokes, "the human letters file (JSON)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--assets", assets, "the assets folder to write imagesets/ into")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    engine::Paths::SetAssetsFolder(assets);
    std::string error;
    const std::optional<HumanLetters> letters = LoadHumanLetters(strokes, Split::Train, error);
    if (!letters) {
        std::cerr << "build-image-sets: " << error << '\n';
        return 1;
    }
    for (const std::string& problem : letters->problems)
        std::cerr << "build-image-sets: " << problem << '\n';
    Sets sets;
    if (!Build(*letters, sets, error)) {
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
