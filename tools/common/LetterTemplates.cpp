/*
 * Turns drawn letters into templates and histograms, measures how well these read letters of other
 * writers, and writes the templates for the game. Samples are replayed into LetterCaptures, each
 * with a cell grid and a histogram; BuildTemplates clusters the grids, and ClassifyCells and
 * ClassifyHistogram answer which letter a capture is closest to. CrossValidate runs either
 * classifier on folds that hold out whole writers. The order of templates matters from end to end:
 * the earlier one wins a tie, and TemplatePaths numbers the files of a letter in that order.
 */
#include "LetterTemplates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"
#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"
#include "ImageSets.h"

namespace glyph_tools {
namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Data::kDrawTypeCount;
using GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramAnalysisController;
using GAME::Scripts::Draw::Drawing::DrawUtils;
namespace fs = std::filesystem;

constexpr float kInk = 0.5f;      // the matrix recognizer's similarPixelThresh
constexpr int kMostRounds = 100;  // of k-means; it settles in far fewer on these captures
constexpr int kMostPasses = 8;    // of the refinement over every cell of every template
constexpr const char* kScenes[] = {kGameScene, kPlaygroundScene};

// The padding ring: the recognizer pads every capture by one empty cell on each side, so no
// capture inks it and a template inking it only loses agreement.
Cells InnerCells() {
    Cells inner;
    // Both loops leave out index 0 and kCells - 1. Cells are numbered row by row as x + y *
    // kCells, the layout that CellsOf and LetterFile use too.
    for (int x = 1; x + 1 < kCells; ++x)
        for (int y = 1; y + 1 < kCells; ++y)
            inner[static_cast<std::size_t>(x + y * kCells)] = true;
    return inner;
}

// HistogramAnalysisController::QuarterSimilarityDistance without its checks:
// the same whole number.
float HistogramDistance(const std::vector<int>& h1, const std::vector<int>& h2) {
    // Adding whole numbers and converting once at the end keeps rounding from building up. Entries
    // beyond the shorter histogram are ignored.
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < h1.size() && i < h2.size(); ++i)
        sum += std::abs(h1[i] - h2[i]);
    return static_cast<float>(sum);
}

int Distance(const Cells& a, const Cells& b) {
    // The xor leaves a bit set wherever the two grids differ, so this is the number of differing
    // cells.
    return static_cast<int>((a ^ b).count());
}

// Each cell set where more than half of the members have it set.
Cells Majority(const std::vector<Cells>& members) {
    Cells majority;
    for (std::size_t cell = 0; cell < majority.size(); ++cell) {
        std::size_t set = 0;
        for (const Cells& member : members)
            set += member[cell];
        // Exactly half is not enough: 2 of 4 members gives 4 > 4 and leaves the cell clear, 2 of 3
        // gives 4 > 3 and sets it.
        majority[cell] = set * 2 > members.size();
    }
    return majority;
}

std::size_t Nearest(const std::vector<Cells>& centres, const Cells& cells) {
    std::size_t best = 0;
    // The strict comparison leaves a tie with the lower index, which keeps the clustering
    // repeatable. The answer is an index into `centres`, so the list must not be empty.
    for (std::size_t k = 1; k < centres.size(); ++k)
        if (Distance(centres[k], cells) < Distance(centres[best], cells)) best = k;
    return best;
}

struct Cluster {
    Cells centre;
    int members = 0;
};

// k-means under the Hamming distance with majority centres: started from the majority of all and
// then, one at a time, the capture farthest from every centre so far (the first one on a tie).
// Clusters of fewer than `fewest` captures are dropped, the largest one is always kept.
std::vector<Cluster> ClusterCells(const std::vector<Cells>& captures, int count, int fewest) {
    // Majority of no captures would be an all-clear grid posing as a real centre; BuildTemplates
    // handles the empty result itself.
    if (captures.empty()) return {};
    std::vector<Cells> centres{Majority(captures)};
    // There are never more centres than captures, and with a count of 1 the majority of all is the
    // only start.
    while (static_cast<int>(centres.size()) < std::min<int>(count, static_cast<int>(captures.size()))) {
        std::size_t farthest = 0;
        int farthestDistance = -1;
        for (std::size_t i = 0; i < captures.size(); ++i) {
            // Measured to the nearest centre so far, so the capture picked below is the one that
            // the present centres describe worst.
            const int distance = Distance(centres[Nearest(centres, captures[i])], captures[i]);
            if (distance > farthestDistance) {
                farthest = i;
                farthestDistance = distance;
            }
        }
        if (farthestDistance <= 0) break;  // every capture already is a centre
        centres.push_back(captures[farthest]);
    }
    // centres.size() is an index no centre has, so the first round counts as a change for each
    // capture and the centres are recomputed at least once.
    std::vector<std::size_t> assigned(captures.size(), centres.size());
    for (int round = 0; round < kMostRounds; ++round) {
        bool changed = false;
        for (std::size_t i = 0; i < captures.size(); ++i) {
            const std::size_t k = Nearest(centres, captures[i]);
            changed = changed || k != assigned[i];
            assigned[i] = k;
        }
        if (!changed) break;
        for (std::size_t k = 0; k < centres.size(); ++k) {
            std::vector<Cells> members;
            for (std::size_t i = 0; i < captures.size(); ++i)
                if (assigned[i] == k) members.push_back(captures[i]);
            // A centre that lost all its captures stays where it was, since a majority of nothing
            // would wipe it to an empty grid.
            if (!members.empty()) centres[k] = Majority(members);
        }
    }
    std::vector<Cluster> clusters(centres.size());
    for (std::size_t k = 0; k < centres.size(); ++k)
        clusters[k].centre = centres[k];
    for (const std::size_t k : assigned)
        ++clusters[k].members;
    // Larger first; stable, so equal ones keep the order they were found in.
    std::stable_sort(clusters.begin(), clusters.end(),
                     [](const Cluster& a, const Cluster& b) { return a.members > b.members; });
    // A small cluster is an oddity of a writer or two rather than a way of writing.
    const std::size_t kept =
        std::max<std::size_t>(1, std::count_if(clusters.begin(), clusters.end(),
                                               [&](const Cluster& c) { return c.members >= fewest; }));
    // After the sort the clusters that reach `fewest` stand in front, so cutting at their number
    // drops exactly the small ones. Sizes 9, 4, 1 with `fewest` 3 keep two; with `fewest` 20 the
    // count is 0 and the max keeps the 9.
    clusters.resize(std::min(kept, clusters.size()));
    return clusters;
}

// Rank 0 gives the bare letter, "V", and rank 1 gives "V2". WriteTemplates relies on this: its
// pattern for stale files asks for a digit, so the first template of a letter is not matched.
std::string TemplateName(DrawTypes letter, int rank) {
    return ToString(letter) + (rank == 0 ? "" : std::to_string(rank + 1));
}

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

std::string LetterFile(const LetterTemplate& t, const std::string& name) {
    nlohmann::json rows = nlohmann::json::array();
    // Row y = 0 is written first and x runs from left to right within the text, so the matrix can
    // be read in the file as a picture.
    for (int y = 0; y < kCells; ++y) {
        std::string row;
        for (int x = 0; x < kCells; ++x)
            row += t.cells[static_cast<std::size_t>(x + y * kCells)] ? '1' : '0';
        rows.push_back(row);
    }
    const nlohmann::json file = {
        {"name", name},
        {"components",
         {{{"class", "DrawMatrixData"},
           {"fields", {{"drawType", static_cast<int>(t.letter)}, {"matrix", rows}}}}}}};
    return file.dump(2) + "\n";
}

// Expects captures that really were captured; a failed one has no grid worth comparing. Refine's
// caller filters them out beforehand.
int RightCount(const std::vector<LetterTemplate>& templates,
               const std::vector<const LetterCapture*>& captures) {
    int right = 0;
    for (const LetterCapture* capture : captures)
        right += ClassifyCells(templates, capture->cells) == capture->letter;
    return right;
}

// Flips single cells of the templates wherever that reads more of the training captures right,
// until no flip helps: clusters describe each letter on its own, this sets them apart.
void Refine(std::vector<LetterTemplate>& templates, const std::vector<const LetterCapture*>& captures) {
    // The count to beat. It only ever rises, and each trial flip reads all captures against all
    // templates again, so the cost grows with cells, templates and captures multiplied together.
    int right = RightCount(templates, captures);
    for (int pass = 0; pass < kMostPasses; ++pass) {
        bool improved = false;
        for (LetterTemplate& t : templates)
            for (std::size_t cell = 0; cell < t.cells.size(); ++cell) {
                // BuildTemplates has already cleared the ring, and skipping it here keeps it
                // clear.
                if (!InnerCells()[cell]) continue;
                t.cells.flip(cell);
                const int flipped = RightCount(templates, captures);
                // Only a real gain is kept. Accepting an equal count would let cells drift without
                // purpose and could keep the passes running up to kMostPasses.
                if (flipped > right) {
                    right = flipped;
                    improved = true;
                } else {
                    // A second flip puts the cell back, so the template is unchanged before the
                    // next trial.
                    t.cells.flip(cell);
                }
            }
        // Nothing changed in this pass, so another would try the same flips with the same results.
        if (!improved) break;
    }
}

}  // namespace

VariationSet AllVariations(bool varied, bool histogramOnes) {
    // Number 0 stands for the letter as it was drawn and is in the set either way; the changed
    // forms are numbered from 1.
    VariationSet used{0};
    if (varied)
        for (int v = 1; v <= VariationCount(histogramOnes); ++v)
            used.insert(v);
    return used;
}

// The position of an entry is its number, starting at 1, and captures carry that number. Inserting
// or removing an entry renumbers those after it, including all of kHistogramVariations, which
// continue the count.
const std::vector<Variation> kVariations = {
    {.rotationDegrees = -10.0f},
    {.rotationDegrees = 10.0f},
    {.slant = 0.25f},
    {.slant = -0.25f},
    {.stretchX = 0.7f},
    {.stretchX = 1.4f},
    {.size = 0.55f},
    {.size = 1.3f},
    {.rotationDegrees = -20.0f},
    {.rotationDegrees = 20.0f},
    {.hook = 0.15f},
    {.hook = -0.15f},
    {.speed = 1.8f},
    {.speed = 0.6f},
};

// A loose, quick hand: rounded corners, arms standing upright (a V written as a U), a tail flicked
// outward as the finger lifts, and those together, also wide. The matrix templates do without
// them: their cells already blur such detail, and their own cross-validation chose kVariations.
const std::vector<Variation> kHistogramVariations = {
    {.rounding = 0.12f},
    {.rounding = 0.12f, .taper = 0.8f},
    {.hook = 0.3f, .hookTurn = -100.0f},
    {.hook = 0.3f, .hookTurn = -100.0f, .rounding = 0.12f, .taper = 0.8f},
    {.stretchX = 1.4f, .hook = 0.3f, .hookTurn = -100.0f, .rounding = 0.12f, .taper = 0.8f},
};

// Takes 1 up to VariationCount(true); 0 has no entry, and k - 1 would then leave the list. With 14
// entries in kVariations, 14 is its last one and 15 is the first of kHistogramVariations.
const Variation& VariationNumbered(int k) {
    const auto base = static_cast<int>(kVariations.size());
    return k <= base ? kVariations[static_cast<std::size_t>(k - 1)]
                     : kHistogramVariations[static_cast<std::size_t>(k - base - 1)];
}

int VariationCount(bool histogramOnes) {
    return static_cast<int>(kVariations.size() + (histogramOnes ? kHistogramVariations.size() : 0));
}

Cells CellsOf(const engine::Texture2D& normalised) {
    Cells cells;
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            cells[static_cast<std::size_t>(x + y * kCells)] =
                DrawUtils::Grayscale(normalised.GetPixel32(x, kCells - 1 - y)) >= kInk;
    return cells;
}

namespace {

// Whether the strokes the capture took stand for the whole letter, as a gate takes it: their box
// spans most of the letter's box along each axis the letter really has (a Z drawn before its
// crossbar does, the first half of a two-stroke V or the top bar of a serifed I does not).
bool StandsForTheLetter(const LetterSample& sample, int first, int last) {
    // Refuses an unset or reversed range and one that runs past the sample, since the indexes are
    // used unchecked below.
    if (first < 0 || last < first || last >= static_cast<int>(sample.strokes.size())) return false;
    constexpr float kSpan = 0.8f;   // of the letter's extent
    constexpr float kThin = 0.35f;  // an axis under this of the longer side is not one the letter has
    const auto box = [](const std::vector<glm::vec2>& points, glm::vec2& low, glm::vec2& high) {
        for (const glm::vec2& p : points) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    };
    // Starting at the far opposite ends lets the first point replace both corners.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const auto& points : sample.strokes)
        box(points, low, high);
    glm::vec2 strokeLow(std::numeric_limits<float>::max()), strokeHigh(std::numeric_limits<float>::lowest());
    for (int stroke = first; stroke <= last; ++stroke)
        box(sample.strokes[static_cast<std::size_t>(stroke)], strokeLow, strokeHigh);
    const glm::vec2 letter = high - low, taken = strokeHigh - strokeLow;
    // Take a letter 10 wide and 100 high: 10 is under 0.35 * 100, so its width is not asked about,
    // while the strokes taken must cover at least 80 of the height. Strokes that cover 75 fail.
    const float longer = std::max(letter.x, letter.y);
    for (int axis = 0; axis < 2; ++axis)
        if (letter[axis] >= kThin * longer && taken[axis] < kSpan * letter[axis]) return false;
    return true;
}

// Gives a record even when the replay took nothing: letter, writer and name are filled in before
// the early return, so CrossValidate can count that letter as a miss. `index` is only stored, it
// does not choose the variation.
LetterCapture Capture(StrokeReplay& replay, const LetterSample& sample, const Variation& variation,
                      int index) {
    const ReplayResult result = replay.Replay(sample, variation);
    LetterCapture capture;
    capture.letter = sample.letter;
    capture.writer = sample.writer;
    capture.name = sample.Name();
    capture.variation = index;
    if (result.status != CaptureStatus::Captured || !result.capture || !result.matrixCells ||
        result.matrixCells->width() != kCells || result.matrixCells->height() != kCells)
        return capture;
    capture.captured = true;
    // Kept apart from `captured`: a capture of only part of a letter is still scored, but is not
    // learned from.
    capture.trains = StandsForTheLetter(sample, result.firstStroke, result.acceptedStroke);
    capture.cells = CellsOf(*result.matrixCells);
    capture.histogramForm = HistogramForm(*result.capture);
    // Taken from the cropped and scaled form, not from the raw capture, so training and scoring
    // compare histograms of images of one size.
    capture.histogram = HistogramAnalysisController::GetQuarterHistograms(*capture.histogramForm);
    return capture;
}

}  // namespace

std::vector<LetterCapture> CaptureCleanLetters(StrokeReplay& replay,
                                               const std::vector<CleanLetter>& letters) {
    std::vector<LetterCapture> captures;
    // Stored as number 0 although each letter brings its own variation, because CrossValidate
    // scores only captures numbered 0.
    for (const CleanLetter& clean : letters)
        captures.push_back(Capture(replay, clean.sample, clean.variation, 0));
    return captures;
}

std::vector<LetterCapture> CaptureLetters(StrokeReplay& replay, const std::vector<LetterSample>& samples,
                                          bool varied, bool histogramOnes) {
    std::vector<LetterCapture> captures;
    // `histogramOnes` has no effect unless `varied` is set. With both set there are 19 changed
    // forms, so each sample gives 20 captures, the one as drawn first.
    const int variations = varied ? VariationCount(histogramOnes) : 0;
    for (const LetterSample& sample : samples)
        for (int v = 0; v <= variations; ++v)
            captures.push_back(Capture(replay, sample, v == 0 ? Variation{} : VariationNumbered(v), v));
    return captures;
}

std::vector<LetterTemplate> BuildTemplates(const std::vector<const LetterCapture*>& captures,
                                           const std::array<int, kDrawTypeCount>& count, bool refine,
                                           int fewest) {
    // The first template of each letter goes into `main` and the others into `further`, which is
    // appended later. If V alone has two clusters, the result is one template per letter in
    // DrawTypes order and then the second V.
    std::vector<LetterTemplate> main, further;
    for (int letter = 0; letter < kDrawTypeCount; ++letter) {
        std::vector<Cells> cells;
        for (const LetterCapture* capture : captures)
            if (capture->captured && capture->trains && static_cast<int>(capture->letter) == letter)
                cells.push_back(capture->cells);
        const std::vector<Cluster> clusters = ClusterCells(cells, std::max(1, count[letter]), fewest);
        const auto type = static_cast<DrawTypes>(letter);
        // A letter without usable captures still gets a template, all clear and with 0 members, so
        // the first kDrawTypeCount entries match the letters one to one.
        main.push_back({type, clusters.empty() ? Cells{} : clusters[0].centre & InnerCells(),
                        clusters.empty() ? 0 : clusters[0].members});
        for (std::size_t k = 1; k < clusters.size(); ++k)
            further.push_back({type, clusters[k].centre & InnerCells(), clusters[k].members});
    }
    main.insert(main.end(), further.begin(), further.end());
    // Has to wait until the templates of all letters are together, because a flip is judged by how
    // the letters compete. The member counts stay those of the clusters.
    if (refine) {
        std::vector<const LetterCapture*> captured;
        for (const LetterCapture* capture : captures)
            if (capture->captured && capture->trains) captured.push_back(capture);
        Refine(main, captured);
    }
    return main;
}

DrawTypes ClassifyCells(const std::vector<LetterTemplate>& templates, const Cells& cells) {
    DrawTypes best = DrawTypes::V;
    // Below any possible agreement, so the first template is taken even if it agrees in no cell.
    // Only a higher agreement replaces it later, and an empty list answers V.
    int bestAgreement = -1;
    for (const LetterTemplate& t : templates) {
        const int agreement = kCells * kCells - Distance(t.cells, cells);
        if (agreement > bestAgreement) {
            bestAgreement = agreement;
            best = t.letter;
        }
    }
    return best;
}

DrawTypes ClassifyHistogram(const std::vector<const LetterCapture*>& training,
                            const std::vector<int>& histogram) {
    DrawTypes best = DrawTypes::V;
    float bestDistance = std::numeric_limits<float>::max();
    // A nearest-neighbour search. Going letter by letter settles equal distances in DrawTypes
    // order, whatever order the training captures come in. With nothing to compare the answer is
    // V.
    for (int letter = 0; letter < kDrawTypeCount; ++letter)
        for (const LetterCapture* capture : training) {
            if (static_cast<int>(capture->letter) != letter || !capture->captured) continue;
            const float distance = HistogramDistance(histogram, capture->histogram);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = capture->letter;
            }
        }
    return best;
}

std::vector<std::vector<std::string>> WriterFolds(const std::vector<LetterCapture>& captures, int folds) {
    // The set sorts the ids, so the deal does not depend on the order of the captures.
    std::set<std::string> writers;
    for (const LetterCapture& capture : captures)
        writers.insert(capture.writer);
    std::vector<std::vector<std::string>> dealt(static_cast<std::size_t>(std::max(1, folds)));
    std::size_t i = 0;
    // Deals the writers out in turn: A, B, C, D, E into 2 folds gives A, C, E and B, D. With more
    // folds than writers some stay empty, and a count below 1 is taken as 1.
    for (const std::string& writer : writers)
        dealt[i++ % dealt.size()].push_back(writer);
    return dealt;
}

namespace {

// `classify` is called once per fold with the training captures and returns a function that reads
// one capture. Holding out writers rather than single letters keeps the changed copies of a scored
// letter, and the same hand's other letters, out of its own training.
template <class Classify>
CrossValidation CrossValidate(const std::vector<LetterCapture>& captures,
                              const std::vector<std::vector<std::string>>& folds, const VariationSet& used,
                              const std::vector<LetterCapture>& alsoTraining,
                              const std::vector<LetterCapture>* scoredOn, Classify&& classify) {
    CrossValidation result;
    for (const auto& fold : folds) {
        const std::set<std::string> held(fold.begin(), fold.end());
        std::vector<const LetterCapture*> training;
        for (const LetterCapture& capture : captures)
            if (!held.contains(capture.writer) && capture.captured && capture.trains &&
                used.contains(capture.variation))
                training.push_back(&capture);
        // These join the training of each fold; neither their writer nor their variation number is
        // compared with anything.
        for (const LetterCapture& capture : alsoTraining)
            if (capture.captured && capture.trains) training.push_back(&capture);
        const auto answer = classify(training);
        for (const LetterCapture& capture : scoredOn ? *scoredOn : captures) {
            // Each letter is scored once, as drawn. A separate `scoredOn` list is still matched by
            // writer, so its captures count only in the fold that holds out their writer.
            if (!held.contains(capture.writer) || capture.variation != 0) continue;
            const auto letter = static_cast<std::size_t>(capture.letter);
            ++result.samples;
            ++result.letterSamples[letter];
            const std::optional<DrawTypes> read =
                capture.captured ? std::optional<DrawTypes>(answer(capture)) : std::nullopt;
            // A failed capture leaves `read` empty, which equals no letter, so it lands among the
            // misreads as "read as nothing".
            if (read == capture.letter) {
                ++result.right;
                ++result.letterRight[letter];
            } else {
                result.misreads.push_back(capture.name + " " + ToString(capture.letter) + " read as " +
                                          (read ? ToString(*read) : std::string("nothing")));
            }
        }
    }
    return result;
}

}  // namespace

CrossValidation CrossValidateMatrix(const std::vector<LetterCapture>& captures,
                                    const std::vector<std::vector<std::string>>& folds,
                                    const std::array<int, kDrawTypeCount>& count, bool varied, bool refine,
                                    int fewest, const std::vector<LetterCapture>* scoredOn) {
    return CrossValidate(captures, folds, AllVariations(varied), {}, scoredOn,
                         [&](const std::vector<const LetterCapture*>& training) {
                             // The templates are built once per fold and owned by the returned
                             // function, which then answers for all captures scored in that fold.
                             return [templates = BuildTemplates(training, count, refine, fewest)](
                                        const LetterCapture& capture) {
                                 return ClassifyCells(templates, capture.cells);
                             };
                         });
}

CrossValidation CrossValidateHistogram(const std::vector<LetterCapture>& captures,
                                       const std::vector<std::vector<std::string>>& folds,
                                       const VariationSet& used,
                                       const std::vector<LetterCapture>& alsoTraining,
                                       const std::vector<LetterCapture>* scoredOn) {
    return CrossValidate(captures, folds, used, alsoTraining, scoredOn,
                         [](const std::vector<const LetterCapture*>& training) {
                             // Copies the list of pointers, not the captures, which stay in the
                             // caller's vectors.
                             return [training](const LetterCapture& capture) {
                                 return ClassifyHistogram(training, capture.histogram);
                             };
                         });
}

std::vector<std::string> TemplatePaths(const std::vector<LetterTemplate>& templates) {
    std::array<int, kDrawTypeCount> seen{};
    std::vector<std::string> paths;
    for (const LetterTemplate& t : templates)
        paths.push_back("letters/" + TemplateName(t.letter, seen[static_cast<std::size_t>(t.letter)]++) +
                        ".json");
    return paths;
}

bool WriteTemplates(const std::vector<LetterTemplate>& templates, const fs::path& assets,
                    std::string& error) {
    const fs::path folder = assets / "letters";
    std::error_code failed;
    fs::create_directories(folder, failed);
    // Extra templates of an earlier build that this one does not make again.
    const std::regex extra("[VIZOS][0-9]+\\.json");
    // Collected first and removed afterwards, so the folder does not change while it is being
    // walked.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::directory_iterator(folder, failed))
        if (std::regex_match(entry.path().filename().string(), extra)) stale.push_back(entry.path());
    for (const fs::path& file : stale)
        fs::remove(file, failed);

    const std::vector<std::string> paths = TemplatePaths(templates);
    for (std::size_t k = 0; k < templates.size(); ++k) {
        const std::string name = fs::path(paths[k]).stem().string();
        if (!WriteText(assets / paths[k], LetterFile(templates[k], name), error)) return false;
    }

    // The same text goes into each scene, in template order, so that order also reaches the game:
    // "drawMatrixData": ["letters/V.json", "letters/I.json", ...].
    std::string list = "\"drawMatrixData\": [";
    for (std::size_t k = 0; k < paths.size(); ++k)
        list += (k ? ", \"" : "\"") + paths[k] + "\"";
    list += "]";
    // Matches across line breaks up to the first closing bracket, and expects exactly one space
    // after the colon. Editing the scene as text leaves the rest of it as it was, which parsing
    // and dumping would not.
    const std::regex field("\"drawMatrixData\": \\[[^\\]]*\\]");
    for (const char* path : kScenes) {
        const fs::path scene = assets / path;
        std::ifstream in(scene, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Catches a scene that could not be opened. An empty one passes here and is refused by the
        // search below.
        if (!in) {
            error = scene.string() + ": cannot be read";
            return false;
        }
        const std::string before = text.str();
        // Without a match regex_replace would return the text unchanged and the scene would seem
        // to be updated.
        if (!std::regex_search(before, field)) {
            error = scene.string() + ": has no \"drawMatrixData\" list to set";
            return false;
        }
        // `list` acts as a format string here, in which "$" has a special meaning; the template
        // paths contain none.
        if (!WriteText(scene, std::regex_replace(before, field, list), error)) return false;
    }
    return true;
}

}  // namespace glyph_tools
