/*
 * Measures how much a writer's own templates help the matrix recognizer. ReportTaught opens a
 * replay, captures the drawings once, and then makes two passes per writer, with drawing 0 and
 * then drawing 1 of each letter as the one to teach. In a pass ScoreWriter runs twice over the
 * same drawings, first with nothing taught and then with the writer's templates, filling two
 * Scores that Print sets side by side. The passes share one recognizer and one TaughtLetters, so
 * the templates must be forgotten before the next score begins.
 */
#include "Taught.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/store/SettingsStore.h>

#include "Tools/TaughtLetters.h"

namespace glyph_tools {
namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Data::kDrawTypeCount;

constexpr double kTarget = 0.99;

// One drawing and what the capture made of it.
struct Captured {
    // Points into the HumanLetters given to ReportTaught, which must outlive the captures.
    const LetterSample* sample = nullptr;
    std::shared_ptr<engine::Texture2D> capture;  // empty when the capture refused every stroke
};

// A writer's drawings by letter, in file order (repetition 1 first, as the file lists them).
using WriterDrawings = std::array<std::vector<Captured>, kDrawTypeCount>;

struct Score {
    std::array<int, kDrawTypeCount> right{}, total{};
    std::vector<std::string> misreads;  // "trn_UJI_W01-2 V read as I (I3, 0.898; ...)"
    int Right() const { return Sum(right); }
    int Total() const { return Sum(total); }
    static int Sum(const std::array<int, kDrawTypeCount>& counts) {
        int sum = 0;
        for (int n : counts)
            sum += n;
        return sum;
    }
};

std::map<std::string, WriterDrawings> CaptureAll(const HumanLetters& letters, StrokeReplay& replay) {
    std::map<std::string, WriterDrawings> writers;
    for (const LetterSample& sample : letters.samples) {
        ReplayResult result = replay.Replay(sample);
        Captured captured{&sample, nullptr};
        if (result.status == CaptureStatus::Captured && result.capture)
            captured.capture = std::move(result.capture);
        // A refused drawing is added too, with an empty capture: leaving it out would shift the
        // later ones down and change which drawing a taughtIndex means.
        writers[sample.writer][static_cast<int>(sample.letter)].push_back(std::move(captured));
    }
    return writers;
}

// Whether the drawing reads right; when it does not, a line saying what won instead.
bool ReadsRight(StrokeReplay& replay, const Captured& drawing, std::string* misread) {
    // Pass a null misread to get the verdict alone, as the shipped run does.
    const std::string name = drawing.sample->Name() + " " + ToString(drawing.sample->letter);
    if (!drawing.capture) {
        if (misread) *misread = name + " refused by the capture";
        return false;
    }
    auto& matrix = replay.matrix();
    // The recognizer gets a bare pointer, so the drawing has to keep its capture alive while it is
    // being read.
    matrix.test = drawing.capture.get();
    try {
        const DrawTypes read = matrix.Recognize();
        if (read == drawing.sample->letter) return true;
        if (misread) {
            const auto* winner = matrix.WinningTemplate();
            // The fixed buffer bounds the text: snprintf cuts a long template name short instead
            // of running over.
            char text[96];
            std::snprintf(text, sizeof text, " read as %s (%s, %.3f; its own letter %.3f)",
                          ToString(read).c_str(), winner ? winner->gameObject().name().c_str() : "?",
                          matrix.GetSimilarity(read), matrix.GetSimilarity(drawing.sample->letter));
            *misread = name + text;
        }
        return false;
    } catch (const std::exception& error) {
        // A drawing the recognizer throws on counts as misread, so the remaining ones are still
        // scored.
        if (misread) *misread = name + " not read: " + error.what();
        return false;
    }
}

// Teaches drawing `taughtIndex` of every letter, reads the writer's other drawings.
void ScoreWriter(StrokeReplay& replay, glyph::TaughtLetters* taught, const WriterDrawings& drawings,
                 std::size_t taughtIndex, Score& score) {
    if (taught) {
        // The last pass's templates go first, and the new ones for all letters are taught before
        // any reading starts, so that they compete with each other as well as with the shipped
        // ones.
        taught->Forget();
        for (int k = 0; k < kDrawTypeCount; ++k)
            if (taughtIndex < drawings[k].size() && drawings[k][taughtIndex].capture)
                static_cast<void>(
                    taught->Teach(static_cast<DrawTypes>(k), 0, *drawings[k][taughtIndex].capture));
    }
    for (int k = 0; k < kDrawTypeCount; ++k)
        for (std::size_t i = 0; i < drawings[k].size(); ++i) {
            // Leaves out the taught drawing even when its capture was refused, so both runs have
            // the same totals. With two drawings of a letter each is read once over the two
            // passes; with three, the third is read twice; a single one is read in the second
            // pass, where its letter has nothing taught.
            if (i == taughtIndex) continue;
            ++score.total[k];
            std::string misread;
            if (ReadsRight(replay, drawings[k][i], taught ? &misread : nullptr))
                ++score.right[k];
            else if (taught)
                score.misreads.push_back(misread);
        }
}

std::string Percent(int right, int total) {
    char text[32];
    // The width of 5 fits "100.0", which keeps the columns aligned; a letter without drawings
    // shows 0.0.
    std::snprintf(text, sizeof text, "%5.1f %%", total ? 100.0 * right / total : 0.0);
    return text;
}

void Print(std::ostream& out, const Score& shipped, const Score& taught, std::size_t writers) {
    out << "Taught templates, leave-one-writer-out over " << writers
        << " train writers: one drawing of each letter taught, the writer's other drawings read\n\n";
    out << "letter  drawings  shipped templates  with the writer's own\n";
    for (int k = 0; k < kDrawTypeCount; ++k)
        out << "  " << ToString(static_cast<DrawTypes>(k)) << "     "
            << std::string(5 - std::to_string(taught.total[k]).size(), ' ') << taught.total[k] << "     "
            << Percent(shipped.right[k], shipped.total[k]) << "            "
            << Percent(taught.right[k], taught.total[k]) << '\n';
    // The target is held against the unrounded share: 951 of 961 prints as 99.0 % but is 0.9896
    // and not met, while 99 of 100 is met.
    const double overall = taught.Total() ? static_cast<double>(taught.Right()) / taught.Total() : 0.0;
    out << "  all   " << std::string(5 - std::to_string(taught.Total()).size(), ' ') << taught.Total()
        << "     " << Percent(shipped.Right(), shipped.Total()) << "            "
        << Percent(taught.Right(), taught.Total())
        << "\n\nread right with the writer's own templates: " << taught.Right() << " of " << taught.Total()
        << " (" << Percent(taught.Right(), taught.Total())
        << "), target >= 99 %: " << (overall >= kTarget ? "met" : "NOT MET") << '\n';
    for (const std::string& misread : taught.misreads)
        out << "    misread: " << misread << '\n';
}

}  // namespace

bool ReportTaught(const HumanLetters& letters, const ReplayOptions& options, std::ostream& out,
                  std::string& error) {
    ReplayOptions matrixOnly = options;
    // The histogram recognizer takes no part in this measurement, so it is switched off whatever
    // the caller asked for.
    matrixOnly.histogram = false;
    std::unique_ptr<StrokeReplay> replay = StrokeReplay::Open(matrixOnly, error);
    if (!replay) return false;
    // The templates are kept as the game keeps them, in a settings store of this run only.
    const std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
    replay->world().SetSettings(store.get());
    // The scene's own, where it has one (the Game scene does).
    engine::GameObject& holder = replay->matrix().gameObject();
    auto* scenes = holder.GetComponent<glyph::TaughtLetters>();
    auto& taught = scenes ? *scenes : holder.AddComponent<glyph::TaughtLetters>();
    taught.recognizer = &replay->matrix();

    // Captured up front because a drawing is used several times: as the one to teach, and in the
    // shipped and taught readings.
    const std::map<std::string, WriterDrawings> writers = CaptureAll(letters, *replay);
    Score shipped, withOwn;
    for (const auto& [writer, drawings] : writers)
        for (std::size_t taughtIndex = 0; taughtIndex < 2; ++taughtIndex) {
            // The shipped templates alone: nobody's letters taught, not the last writer's either.
            taught.Forget();
            ScoreWriter(*replay, nullptr, drawings, taughtIndex, shipped);
            ScoreWriter(*replay, &taught, drawings, taughtIndex, withOwn);
        }
    taught.Forget();
    // The store is declared after the replay and so destroyed before it; detaching it here keeps
    // the world from holding a pointer to a store that is gone.
    replay->world().SetSettings(nullptr);
    Print(out, shipped, withOwn, writers.size());
    return true;
}

}  // namespace glyph_tools
