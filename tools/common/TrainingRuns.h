#pragma once

#include <optional>
#include <string>
#include <vector>

#include "HumanLetters.h"
#include "LetterTemplates.h"

// TrainingRuns: what both data builders do before they choose anything. They read the train
// split (never the holdout one), draw every letter through the Game scene's capture at 60 Hz
// (with the variations when asked) and once more at 120 Hz as written, deal the writers into
// folds and print the cross-validation lines in one form.
namespace glyph_tools {

struct TrainWriters {
    HumanLetters letters;
    std::vector<LetterCapture> captures;  // 60 Hz, with the variations when asked
    std::vector<LetterCapture> fast;      // 120 Hz, as written
    std::vector<std::vector<std::string>> folds;
};

// Nothing, with the reason on the error stream after "<tool>: ", when the letters cannot be read or
// the scene cannot be loaded; the letters' own problems are written there too.
// With `histogramOnes` the varied captures include kHistogramVariations.
std::optional<TrainWriters> CaptureTrainWriters(const std::string& tool, const std::string& strokes,
                                                bool varied, int folds, bool histogramOnes = false);

std::string Percent(double ratio);  // "97.5 %"
// One line of a cross-validation: per letter, then overall with the counts.
void PrintLine(const std::string& label, const CrossValidation& cv);

}  // namespace glyph_tools
