/*
 * Turns the train letters into captures at two frame rates and prints cross-validation scores as
 * text. CaptureTrainWriters gives up at the first failed load, so a caller gets a full
 * TrainWriters or nothing.
 */
#include "TrainingRuns.h"

#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

#include "StrokeReplay.h"

namespace glyph_tools {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Data::kDrawTypeCount;

std::optional<TrainWriters> CaptureTrainWriters(const std::string& tool, const std::string& strokes,
                                                bool varied, int folds, bool histogramOnes) {
    std::string error;
    std::optional<HumanLetters> letters = LoadHumanLetters(strokes, Split::Train, error);
    if (!letters) {
        std::cerr << tool << ": " << error << '\n';
        return std::nullopt;
    }
    for (const std::string& problem : letters->problems)
        std::cerr << tool << ": " << problem << '\n';
    // Moves the letters out, so their problems must be printed before this; the captures below
    // read train.letters.
    TrainWriters train{std::move(*letters), {}, {}, {}};
    for (const int rate : {60, 120}) {
        // Opened anew each turn because the frame rate is set at opening; the replay and its World
        // go before the next is made.
        std::unique_ptr<StrokeReplay> replay =
            StrokeReplay::Open(ReplayOptions{.histogram = false, .rate = rate}, error);
        if (!replay) {
            std::cerr << tool << ": " << error << '\n';
            return std::nullopt;
        }
        (rate == 60 ? train.captures : train.fast) =
            CaptureLetters(*replay, train.letters.samples, rate == 60 && varied, histogramOnes);
    }
    // Dealt from the 60 Hz captures alone; train.fast has no part in the split.
    train.folds = WriterFolds(train.captures, folds);
    return train;
}

std::string Percent(double ratio) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << ratio * 100.0 << " %";
    return text.str();
}

void PrintLine(const std::string& label, const CrossValidation& cv) {
    // setw lasts for one item but left persists, hence the reset to right.
    std::cout << "  " << std::left << std::setw(28) << label << std::right;
    // A letter without samples prints 0.0 % instead of dividing by zero; 39 right of 40 prints
    // 97.5 %.
    for (int letter = 0; letter < kDrawTypeCount; ++letter)
        std::cout << "  " << ToString(static_cast<DrawTypes>(letter)) << " "
                  << Percent(cv.letterSamples[letter]
                                 ? static_cast<double>(cv.letterRight[letter]) / cv.letterSamples[letter]
                                 : 0.0);
    std::cout << "  overall " << Percent(cv.Ratio()) << " (" << cv.right << "/" << cv.samples << ")\n";
}

}  // namespace glyph_tools
