#pragma once

#include <array>
#include <bitset>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <engine/render/Texture2D.h>

#include "CleanLetters.h"
#include "GAME/Scripts/Data/DrawTypes.h"
#include "HumanLetters.h"
#include "StrokeReplay.h"

// LetterTemplates: what the matrix and histogram recognizers learn from the train writers, and
// the writer-by-writer cross-validation that says how well that generalises.
//
// Every sample is drawn through the game's capture path (game protocol) once as it was written and
// once per variation of kVariations; what the recognizers compare of each accepted capture is kept:
// the 7 x 7 cells the matrix recognizer thresholds and the histogram recognizer's 32 x 32 form.
// Templates of one letter are the majority cells of clusters of that letter's captures (k-means
// under the cells' Hamming distance, started from the farthest captures); a letter's main
// template is its largest cluster. Everything is ordered and deterministic, so the same captures
// give the same templates byte for byte.
namespace glyph_tools {

inline constexpr int kCells = 7;
using Cells = std::bitset<kCells * kCells>;  // bit x + y * 7: column x from the left, row y from the top

// The variations a training capture is also drawn with; scoring uses the unvaried captures only.
extern const std::vector<Variation> kVariations;
// Variations drawn for the histogram recognizer's training set only, numbered after those of
// kVariations: the matrix templates never see them.
extern const std::vector<Variation> kHistogramVariations;
// Which captures train: 0 stands for the captures as written, k for those of kVariations[k - 1],
// and past kVariations.size() for those of kHistogramVariations.
using VariationSet = std::set<int>;
// The variation numbered k in a VariationSet (k >= 1).
const Variation& VariationNumbered(int k);
int VariationCount(bool histogramOnes);  // the highest number, with kHistogramVariations or without
// {0}, or 0 and every variation (of kHistogramVariations too with `histogramOnes`).
VariationSet AllVariations(bool varied, bool histogramOnes = false);

struct LetterCapture {
    GAME::Scripts::Data::DrawTypes letter = GAME::Scripts::Data::DrawTypes::V;
    std::string writer;
    std::string name;   // the sample's name ("trn_UJI_W01-1")
    int variation = 0;  // 0: as written; k: kVariations[k - 1]
    bool captured = false;
    // Whether it may train: the stroke the capture took was the whole letter, as a gate would take
    // it (the first half of a two-stroke V is no V).
    bool trains = false;
    Cells cells;
    std::vector<int> histogram;                        // quarter histograms of histogramForm
    std::shared_ptr<engine::Texture2D> histogramForm;  // 32 x 32
};

// Draws every sample (and, with `varied`, its variations) and keeps what came of each. The replay
// must have been opened with the game protocol; its own templates do not matter.
// The variations are those a finger makes: turned by up to 20 degrees either way, slanted both
// ways, narrower and wider, a hook or tail at either end, smaller and larger, quicker and slower;
// with `histogramOnes` those of kHistogramVariations too.
std::vector<LetterCapture> CaptureLetters(StrokeReplay& replay, const std::vector<LetterSample>& samples,
                                          bool varied, bool histogramOnes = false);

// The cells of the matrix recognizer's normalised 7 x 7 image, as CalculateSimilarity reads them.
Cells CellsOf(const engine::Texture2D& normalised);

struct LetterTemplate {
    GAME::Scripts::Data::DrawTypes letter = GAME::Scripts::Data::DrawTypes::V;
    Cells cells;
    int members = 0;  // captures in its cluster
};

// Up to `count` templates per letter from the captured ones, in the recognizer's order: the main
// template of V, I, Z, O, S first, then the others letter by letter, larger clusters first.
// A further template must stand for at least `fewest` captures (a smaller cluster is an oddity of
// a writer or two); a letter's main template is always made. With `refine`, single cells are then
// flipped wherever that reads more of the captures right.
std::vector<LetterTemplate> BuildTemplates(const std::vector<const LetterCapture*>& captures,
                                           const std::array<int, GAME::Scripts::Data::kDrawTypeCount>& count,
                                           bool refine, int fewest);

// The matrix recognizer's answer for cells: the letter of the first template agreeing on the most cells.
GAME::Scripts::Data::DrawTypes ClassifyCells(const std::vector<LetterTemplate>& templates,
                                             const Cells& cells);

// The histogram recognizer's answer: the letter of the nearest training histogram (the earlier
// group, then the earlier image, on a tie), training grouped by letter in DrawTypes order.
GAME::Scripts::Data::DrawTypes ClassifyHistogram(const std::vector<const LetterCapture*>& training,
                                                 const std::vector<int>& histogram);

// Writer folds: the train writers sorted by id, dealt round-robin into `folds` folds.
std::vector<std::vector<std::string>> WriterFolds(const std::vector<LetterCapture>& captures, int folds);

struct CrossValidation {
    int samples = 0;  // unvaried samples scored (refused ones count as wrong)
    int right = 0;
    std::array<int, GAME::Scripts::Data::kDrawTypeCount> letterSamples{};
    std::array<int, GAME::Scripts::Data::kDrawTypeCount> letterRight{};
    std::vector<std::string> misreads;  // "trn_UJI_W01-1 I read as Z", in scoring order
    double Ratio() const { return samples > 0 ? static_cast<double>(right) / samples : 0.0; }
};

// Each fold scored by templates built from the other folds' captures (their variations too when
// `varied`), `count` templates a letter (BuildTemplates). The fold's own captures are scored, or with
// `scoredOn` its writers' captures from there (the same letters drawn at another frame rate, say).
CrossValidation CrossValidateMatrix(const std::vector<LetterCapture>& captures,
                                    const std::vector<std::vector<std::string>>& folds,
                                    const std::array<int, GAME::Scripts::Data::kDrawTypeCount>& count,
                                    bool varied, bool refine, int fewest,
                                    const std::vector<LetterCapture>* scoredOn = nullptr);

// Each fold scored by the histogram recognizer trained on the other folds' captures of `used`,
// and on `alsoTraining` (captures of no writer, such as clean generated letters) in every fold.
CrossValidation CrossValidateHistogram(const std::vector<LetterCapture>& captures,
                                       const std::vector<std::vector<std::string>>& folds,
                                       const VariationSet& used,
                                       const std::vector<LetterCapture>& alsoTraining = {},
                                       const std::vector<LetterCapture>* scoredOn = nullptr);

// Draws each clean letter (with its own variation) and keeps what came of it, as CaptureLetters.
std::vector<LetterCapture> CaptureCleanLetters(StrokeReplay& replay, const std::vector<CleanLetter>& letters);

// Writes the templates as the game's letter files: assets/letters/<L>.json for a letter's main
// template, <L>2.json, <L>3.json ... for the others (older extra files of a letter are removed),
// and sets the Game and playground scenes' drawMatrixData to the list in recognizer order. False with
// `error` naming the file that could not be written.
bool WriteTemplates(const std::vector<LetterTemplate>& templates, const std::filesystem::path& assets,
                    std::string& error);

// The asset path of each template in the list's order ("letters/Z2.json").
std::vector<std::string> TemplatePaths(const std::vector<LetterTemplate>& templates);

}  // namespace glyph_tools
