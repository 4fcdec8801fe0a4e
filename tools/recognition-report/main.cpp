// recognition-report: replays every human letter of one split through the game's capture path
// and both recognizers, and says how often each recognizer names the letter that was drawn.
// By default a letter is played as the game sees it (one capture per stroke, at the frame rate of
// a phone; the first stroke the capture accepts gives the answer); `--protocol composite` draws
// the whole letter into one capture as earlier figures did. The histogram recognizer is not scored
// on the writers of its own training set unless `--all-writers` asks (to compare sizes, say).
// `--scene` picks whose capture is measured (the Game scene's by default), `--letter-height` redraws
// every letter at that height on screen, and `--clean N` also scores N clean generated letters of
// each kind drawn the same way.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include <CLI/CLI.hpp>

#include "CleanLetters.h"
#include "HumanLetters.h"
#include "ImageSets.h"
#include "Report.h"
#include "StrokeReplay.h"
#include "Tally.h"
#include "Taught.h"

namespace {

using namespace glyph_tools;
using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;

constexpr std::size_t kMisreadsShown = 3;  // per drawn letter, in the HTML page

// The defaults here are what the command line falls back on. An empty optional leaves the game's
// or the scene's own value in place, which a plain 0 could not express, since 0 is an accepted
// setting for both.
struct Options {
    std::string strokes;
    Split split = Split::Train;
    bool matrix = true;
    bool histogram = true;
    std::string html;
    Protocol protocol = Protocol::Game;
    int rate = 60;
    std::optional<float> pointSpacing;
    std::string scene = "Game";
    float letterHeight = 0.0f;
    bool allWriters = false;
    int clean = 0;
    bool taught = false;
    std::optional<float> joinInterval;
};

// Apart from the clean letters the builders train on or test with.
constexpr std::uint32_t kReportCleanSeed = 31;

// The writers whose drawings the histogram recognizer learnt from, read off its training images.
std::set<std::string> HistogramTrainingWriters(StrokeReplay& replay) {
    // Stays empty when there is no histogram recognizer or no training data, and Run then skips
    // nobody.
    std::set<std::string> writers;
    const auto* histogram = replay.histogram();
    if (!histogram || !histogram->trainData) return writers;
    for (const auto& group : histogram->trainData->groups)
        for (const auto& image : group.textureSet)
            if (image) writers.insert(WriterOfImage(image->name()));
    return writers;
}

// Gives nullopt when the matrix recognizer had no answer or left no similarities, so that
// Tally::Add records none instead of a meaningless number.
std::optional<float> WinningSimilarity(const ReplayResult& result) {
    if (!result.matrix || result.matrixSimilarities.empty()) return std::nullopt;
    return result.matrixSimilarity;
}

// Returns the exit code: 0 when the report was made, 1 with a message on stderr when the letters,
// the replay or the HTML page failed. Samples go through one StrokeReplay, and each result is
// tallied for the recognizers asked for.
int Run(const Options& options) {
    std::string error;
    const std::optional<HumanLetters> letters = LoadHumanLetters(options.strokes, options.split, error);
    if (!letters) {
        std::cerr << "recognition-report: " << error << '\n';
        return 1;
    }
    // Problems with single letters are reported and the run goes on with the samples that did
    // load.
    for (const std::string& problem : letters->problems)
        std::cerr << "recognition-report: " << problem << '\n';
    // pointSpacing is a static of DrawController, shared by whatever captures strokes, so it is
    // set before either kind of replay opens. The heading reads it back later and so shows the
    // value in force, overridden or not.
    if (options.pointSpacing) DrawController::pointSpacing = *options.pointSpacing;
    // The taught report takes the place of the usual one: both outcomes return here, before any
    // tally, clean letter or HTML page.
    if (options.taught) {
        const ReplayOptions replay{.histogram = false,
                                   .scene = options.scene,
                                   .protocol = options.protocol,
                                   .rate = options.rate,
                                   .joinInterval = options.joinInterval};
        if (ReportTaught(*letters, replay, std::cout, error)) return 0;
        std::cerr << "recognition-report: " << error << '\n';
        return 1;
    }
    // The histogram recognizer is left out when it is not scored. No such switch is passed for the
    // matrix recognizer; with --method histogram its answers are simply not tallied.
    std::unique_ptr<StrokeReplay> replay =
        StrokeReplay::Open(ReplayOptions{.histogram = options.histogram,
                                         .scene = options.scene,
                                         .letterHeight = options.letterHeight,
                                         .protocol = options.protocol,
                                         .rate = options.rate,
                                         .joinInterval = options.joinInterval},
                           error);
    if (!replay) {
        std::cerr << "recognition-report: " << error << '\n';
        return 1;
    }
    // An empty set matches no writer, which is how --all-writers gets everyone scored.
    const std::set<std::string> trainingWriters =
        options.allWriters ? std::set<std::string>{} : HistogramTrainingWriters(*replay);
    Tally matrix("DrawMatrix (matrix recognizer)", kMisreadsShown);
    Tally histogram("HistogramAnalysis (histogram recognizer)", kMisreadsShown);
    for (const LetterSample& sample : letters->samples) {
        // One replay serves both recognizers, so their figures rest on the same capture.
        const ReplayResult result = replay->Replay(sample);
        if (options.matrix) matrix.Add(sample, result, result.matrix, WinningSimilarity(result));
        if (!options.histogram) continue;
        // A writer the histogram recognizer learnt from is skipped for that recognizer alone; the
        // sample is already in the matrix tally by now. Scoring such writers would measure memory
        // of the training images and flatter the figure.
        if (trainingWriters.contains(sample.writer))
            histogram.Skip();
        else
            histogram.Add(sample, result, result.histogram, std::nullopt);
    }
    Tally cleanMatrix("DrawMatrix on clean letters", kMisreadsShown);
    Tally cleanHistogram("HistogramAnalysis on clean letters", kMisreadsShown);
    // Clean letters are replayed after the human ones and kept in tallies of their own, so they
    // cannot raise the human figures. They are generated, not drawn by a training writer, so no
    // skip applies.
    for (const CleanLetter& clean : MakeCleanLetters(options.clean, kReportCleanSeed)) {
        const ReplayResult result = replay->Replay(clean.sample, clean.variation);
        if (options.matrix) cleanMatrix.Add(clean.sample, result, result.matrix, WinningSimilarity(result));
        if (options.histogram) cleanHistogram.Add(clean.sample, result, result.histogram, std::nullopt);
    }

    std::string heading = "Recognition of human letters, " + options.scene + " scene, " +
                          std::string(ToString(options.split)) + " split (" +
                          std::to_string(letters->samples.size()) + " samples), " +
                          ToString(options.protocol) + " protocol";
    // The rate is named for the game protocol alone, since the composite one draws one pen point a
    // frame whatever the rate.
    if (options.protocol == Protocol::Game) heading += " at " + std::to_string(options.rate) + " Hz";
    char spacing[64];
    std::snprintf(spacing, sizeof spacing, ", point spacing %.3g of the screen",
                  static_cast<double>(DrawController::pointSpacing));
    heading += spacing;
    // A height of 0 means the letters were not resized, so the heading leaves it out. The cast
    // drops any fraction: 120.7 shows as 120.
    if (options.letterHeight > 0.0f)
        heading += ", letters " + std::to_string(static_cast<int>(options.letterHeight)) + " px high";
    if (options.joinInterval) {
        // The buffer can be used again because the spacing text has already been copied into the
        // heading.
        std::snprintf(spacing, sizeof spacing, ", strokes joined within %.2g s",
                      static_cast<double>(*options.joinInterval));
        heading += spacing;
    }
    std::cout << heading << "\n\n";
    // Holds pointers to the tallies above, which live until Run returns. The order here is the
    // order of the sections on the terminal and of the list given to WriteHtml. The clean tallies
    // join only when clean letters were asked for, so no empty section appears.
    std::vector<const Tally*> tallies;
    if (options.matrix) tallies.push_back(&matrix);
    if (options.histogram) tallies.push_back(&histogram);
    if (options.clean > 0 && options.matrix) tallies.push_back(&cleanMatrix);
    if (options.clean > 0 && options.histogram) tallies.push_back(&cleanHistogram);
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        if (i > 0) std::cout << '\n';
        PrintTally(std::cout, *tallies[i]);
    }
    // The page comes after the terminal report, so a file that cannot be written costs the page
    // and the exit code but not the printed figures.
    if (!options.html.empty() && !WriteHtml(options.html, heading, tallies, error)) {
        std::cerr << "recognition-report: " << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

// Collects the command line into Options and hands over to Run. Values with a fixed set of names
// are read as strings, checked by CLI11, and turned into enums and flags after parsing.
int main(int argc, char** argv) {
    CLI::App app{"Replays human letters through the capture path and scores both recognizers."};
    Options options;
    std::string split = "train", method = "both";
    app.add_option("--strokes", options.strokes, "the human letters file (JSON)")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--split", split, "which writers to replay")
        ->check(CLI::IsMember({"train", "holdout"}))
        ->capture_default_str();
    app.add_option("--method", method, "which recognizer to score")
        ->check(CLI::IsMember({"matrix", "histogram", "both"}))
        ->capture_default_str();
    app.add_option("--html", options.html, "also write the report as an HTML page to this file");
    std::string protocol = "game";
    app.add_option("--protocol", protocol,
                   "game: one capture per stroke at the phone's frame rate, the first accepted one answers; "
                   "composite: the whole letter in one capture, one pen point a frame")
        ->check(CLI::IsMember({"game", "composite"}))
        ->capture_default_str();
    app.add_option("--rate", options.rate, "game protocol: the phone's frames a second")
        ->check(CLI::Range(10, 480))
        ->capture_default_str();
    // Read into a local first: the option object tells whether the flag was given, so an explicit
    // 0 can be told apart from no flag at all. The join interval below works the same way.
    float pointSpacing = 0.0f;
    auto* spacingOption = app.add_option("--point-spacing", pointSpacing,
                                         "the stroke capture's point spacing as a fraction of the screen's "
                                         "shorter side instead of the game's (0: one point a frame at most)")
                              ->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--scene", options.scene, "whose capture to measure: Game or DrawPlayground")
        ->check(CLI::IsMember({"Game", "DrawPlayground"}))
        ->capture_default_str();
    app.add_option(
           "--letter-height", options.letterHeight,
           "redraw every letter this many pixels high on the 540 x 960 screen (0: as the builders do)")
        ->check(CLI::Range(0.0f, 960.0f));
    app.add_flag("--all-writers", options.allWriters,
                 "score the histogram recognizer on the writers of its training set too");
    app.add_option("--clean", options.clean, "also score this many clean generated letters of each kind")
        ->check(CLI::Range(0, 1000));
    float joinInterval = 0.0f;
    auto* joinOption =
        app.add_option("--join-interval", joinInterval,
                       "the stroke capture's joinInterval instead of the scene's: a stroke "
                       "pressed this many seconds after the last one's release goes on with it")
            ->check(CLI::Range(0.0f, 5.0f));
    app.add_flag("--taught", options.taught,
                 "instead: the player's own templates, leave-one-writer-out on the train writers");
    // On --help or a bad argument this macro returns from main with CLI11's exit code, so the
    // lines below see checked values.
    CLI11_PARSE(app, argc, argv);
    // The split defaults to train, so --taught alone passes and only an explicit holdout is turned
    // down. Exit code 2 sets this wrong combination apart from a run that failed with 1.
    if (options.taught && split != "train") {
        std::cerr << "recognition-report: --taught measures the train writers only\n";
        return 2;
    }
    // Dereferenced without a test because IsMember has let through just the listed names. A name
    // added to that list must also be known to ParseProtocol; the same goes for the split and
    // ParseSplit.
    options.protocol = *ParseProtocol(protocol);
    if (*spacingOption) options.pointSpacing = pointSpacing;
    if (*joinOption) options.joinInterval = joinInterval;
    options.split = *ParseSplit(split);
    // Each flag is switched off by the other recognizer's name, so "both" leaves the two of them
    // on.
    options.matrix = method != "histogram";
    options.histogram = method != "matrix";
    return Run(options);
}
