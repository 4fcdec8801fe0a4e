/*
 * Keeps a player's own letter drawings as cell grids in two places: the settings store, as text,
 * and the recognizer's drawMatrixData, where they are live templates. Load fills the second from
 * the first at Start, Teach changes both, and Forget empties both. _taught records which holder
 * object belongs to which key, so Withdraw can take out a taught template and leave the
 * recognizer's other ones alone. Put and Withdraw are the pair that keeps _taught, the holders and
 * the recognizer's list in step.
 */
#include "Tools/TaughtLetters.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <engine/core/Console.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/store/SettingsStore.h>

namespace glyph {
namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Data::kDrawTypeCount;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawMatrixData;

constexpr std::string_view kKeyPrefix = "taught/";
// LetterOf casts a position in this string straight to the enum, so Z, at index 2, must be
// DrawTypes value 2.
constexpr std::string_view kLetters = "VIZOS";  // in DrawTypes order

std::optional<DrawTypes> LetterOf(std::string_view text) {
    if (text.size() != 1) return std::nullopt;
    const auto at = kLetters.find(text.front());
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<DrawTypes>(at);
}

// The letter a key names: "taught/Z/1" -> Z.
std::optional<DrawTypes> KeyLetter(std::string_view key) {
    if (!key.starts_with(kKeyPrefix)) return std::nullopt;
    key.remove_prefix(kKeyPrefix.size());
    // With no second slash the rest of the key is taken whole; anything but a single known letter
    // gives nullopt.
    return LetterOf(key.substr(0, key.find('/')));
}

// Splits "v1 V rows" at its two spaces; fewer parts than three leave the rest empty.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> parts;
    for (int i = 0; i < 2; ++i) {
        const auto space = text.find(' ');
        if (space == std::string_view::npos) break;
        parts.push_back(text.substr(0, space));
        text.remove_prefix(space + 1);
    }
    // The last part takes whatever remains, further spaces included: "v1 V 01 10" leaves "01 10",
    // whose space ReadCells then rejects.
    parts.push_back(text);
    return parts;
}

// Returns the problem in words, or an empty string when the version is the one this code reads.
std::string CheckVersion(std::string_view field) {
    unsigned version = 0;
    const char* end = field.data() + field.size();
    const bool digits =
        field.size() >= 2 && field.front() == 'v' &&
        std::all_of(field.begin() + 1, field.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        return "it is not a taught template (it does not begin with a format version such as \"v1\")";
    // A number too large for unsigned sets read.ec, so it is reported as another format instead of
    // being wrapped into a valid one.
    const auto read = std::from_chars(field.data() + 1, end, version);
    if (read.ec != std::errc() || version != TaughtLetters::kFormatVersion)
        return "it was written in format " + std::string(field) + ", this game reads v" +
               std::to_string(TaughtLetters::kFormatVersion);
    return "";
}

// Seven rows of seven cells from the top, separated by "/", into grid[x][y].
std::optional<TaughtLetters::Grid> ReadCells(std::string_view rows, std::string& problem) {
    constexpr auto kCells = static_cast<std::size_t>(TaughtLetters::kCells);
    TaughtLetters::Grid grid(kCells, std::vector<bool>(kCells, false));
    std::size_t cells = 0, y = 0;
    bool inked = false;
    // The <= lets an empty last row count: text ending in "/" gives one more row of 0 cells and is
    // refused, and empty text fails on row 0. For a valid 55-character text the last row starts at
    // 48, at becomes 56 and the loop ends with y = 7.
    for (std::size_t at = 0; at <= rows.size(); ++y) {
        const auto slash = std::min(rows.find('/', at), rows.size());
        const std::string_view row = rows.substr(at, slash - at);
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (row[x] != '0' && row[x] != '1') {
                problem = "row " + std::to_string(y) + ", cell " + std::to_string(x) +
                          ": expected \"0\" or \"1\", got character code " +
                          std::to_string(static_cast<unsigned char>(row[x]));
                return std::nullopt;
            }
            // A row's length is checked after its characters, and surplus rows are still read so
            // the message can count them; this test keeps both from writing outside the grid.
            if (y < kCells && x < kCells) grid[x][y] = row[x] == '1';
            inked = inked || row[x] == '1';
        }
        if (row.size() != kCells) {
            problem = "row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                      " cells, expected " + std::to_string(kCells);
            return std::nullopt;
        }
        cells += row.size();
        at = slash + 1;
    }
    if (y != kCells) {
        problem = std::to_string(cells) + " cells in " + std::to_string(y) + " rows, a taught template has " +
                  std::to_string(kCells) + " x " + std::to_string(kCells);
        return std::nullopt;
    }
    if (!inked) {
        problem = "no cell is inked, so it would match an empty drawing";
        return std::nullopt;
    }
    return grid;
}

// Teach applies the same rule as ReadCells, so it does not store a template that Load would
// refuse.
bool HasInk(const TaughtLetters::Grid& grid) {
    return std::any_of(grid.begin(), grid.end(), [](const std::vector<bool>& column) {
        return std::find(column.begin(), column.end(), true) != column.end();
    });
}

}  // namespace

TaughtLetters::TaughtLetters() {
    Invokable("Forget", &TaughtLetters::Forget);
}

void TaughtLetters::Start() {
    Load();
}

// The one place that builds keys, such as "taught/Z/1"; KeyLetter takes them apart and must follow
// any change.
std::string TaughtLetters::Key(DrawTypes letter, int sample) {
    return std::string(kKeyPrefix) + ToString(letter) + "/" + std::to_string(sample);
}

// Writes row by row from the top, although the grid is indexed column first, in the layout
// ReadCells expects. Cells the grid lacks are written as 0, so the text has its full size for any
// grid.
std::string TaughtLetters::Encode(DrawTypes letter, const Grid& grid) {
    std::string text = "v" + std::to_string(kFormatVersion) + " " + ToString(letter) + " ";
    for (std::size_t y = 0; y < static_cast<std::size_t>(kCells); ++y) {
        if (y > 0) text += '/';
        for (std::size_t x = 0; x < static_cast<std::size_t>(kCells); ++x)
            text += x < grid.size() && y < grid[x].size() && grid[x][y] ? '1' : '0';
    }
    return text;
}

std::optional<TaughtLetters::Grid> TaughtLetters::Decode(std::string_view key, std::string_view text,
                                                         std::string& problem) {
    const std::vector<std::string_view> fields = SplitFields(text);
    // The version comes before the field count, so text in another format is reported as that and
    // not as malformed. SplitFields returns at least one part, so front() is valid even for empty
    // text.
    problem = CheckVersion(fields.front());
    if (!problem.empty()) return std::nullopt;
    if (fields.size() != 3) {
        problem = "expected a version, a letter and the cells, separated by single spaces";
        return std::nullopt;
    }
    const std::optional<DrawTypes> letter = LetterOf(fields[1]);
    if (!letter) {
        problem = "the letter is out of range (expected one of V, I, Z, O, S)";
        return std::nullopt;
    }
    // A key that names no letter gives nullopt, which differs from any letter, so it is refused
    // here too.
    if (letter != KeyLetter(key)) {
        problem = "it holds a template of " + ToString(*letter) + ", not of the letter its key names";
        return std::nullopt;
    }
    return ReadCells(fields[2], problem);
}

void TaughtLetters::Load() {
    // Clearing first lets Load run again without putting a second copy of each template into the
    // recognizer.
    WithdrawAll();
    // A run without a player's settings (a tool replaying letters) has no taught letters.
    if (!engine::World::Current().hasSettings() || !Target()) return;
    engine::SettingsStore& store = engine::World::Current().settings();
    for (int k = 0; k < kDrawTypeCount; ++k)
        for (int sample = 0; sample < kSamplesPerLetter; ++sample) {
            const auto letter = static_cast<DrawTypes>(k);
            const std::string key = Key(letter, sample);
            if (!store.HasKey(key)) continue;
            std::string problem;
            std::optional<Grid> grid;
            if (store.TypeOf(key) != engine::SettingsStore::Type::String)
                problem = "it is not a text";
            else
                grid = Decode(key, store.GetString(key), problem);
            if (!grid) {
                // One unreadable entry costs that sample alone: it stays in the store as it is,
                // and the loop goes on with the rest.
                engine::Console::LogWarning("Taught letters: the stored template " + key +
                                            " is skipped: " + problem);
                continue;
            }
            Put(key, letter, *grid);
        }
}

// Turns a capture into the given sample of a letter. Every refusal comes before Withdraw, so a
// refused capture leaves the earlier template of that sample live and stored.
TaughtLetters::Lesson TaughtLetters::Teach(DrawTypes letter, int sample, const engine::Texture2D& capture) {
    if (!engine::World::Current().hasSettings() || sample < 0 || sample >= kSamplesPerLetter)
        return Lesson::Refused;
    Recognizer* target = Target();
    if (!target) return Lesson::Refused;
    const std::optional<Grid> grid = target->InkCells(capture, kCells);
    if (!grid || !HasInk(*grid)) return Lesson::Refused;
    const std::string key = Key(letter, sample);
    engine::SettingsStore& store = engine::World::Current().settings();
    // Judged without what was taught as this drawing before, which the new one replaces.
    Withdraw(key);
    if (ReadsAs(letter, *grid)) {
        // Withdraw took out just the live copy; without deleting the stored one, the next Load
        // would bring the old drawing back.
        store.DeleteKey(key);
        return Lesson::AlreadyRead;
    }
    store.SetString(key, Encode(letter, *grid));
    Put(key, letter, *grid);
    return Lesson::Taught;
}

// Tells whether the templates now in the recognizer already favour this letter: the best agreement
// among its own templates, counted in cells, must beat the best among the others. At 44 against 44
// the answer is no, so the drawing is taught.
bool TaughtLetters::ReadsAs(DrawTypes letter, const Grid& cells) {
    Recognizer* target = Target();
    if (!target) return false;
    // Starting below zero separates no template from no agreement: a letter without any template
    // keeps own at -1 and cannot win.
    int own = -1, other = -1;
    for (const engine::Ref<DrawMatrixData>& matrix : target->drawMatrixData) {
        // Templates of another size are left out, because the loops below index both grids with
        // the same kCells range.
        if (!matrix || matrix->cols != kCells || matrix->rows != kCells) continue;
        int agreeing = 0;
        for (int x = 0; x < kCells; ++x)
            for (int y = 0; y < kCells; ++y)
                agreeing +=
                    matrix->GetValue(x, y) == cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        int& best = matrix->drawType == letter ? own : other;
        best = std::max(best, agreeing);
    }
    return own > other;
}

void TaughtLetters::Forget() {
    // Live templates go even when there are no settings to clear.
    WithdrawAll();
    if (!engine::World::Current().hasSettings()) return;
    engine::SettingsStore& store = engine::World::Current().settings();
    // Goes through every possible key instead of _taught, so entries that Load skipped as
    // unreadable are deleted as well.
    for (int k = 0; k < kDrawTypeCount; ++k)
        for (int sample = 0; sample < kSamplesPerLetter; ++sample)
            store.DeleteKey(Key(static_cast<DrawTypes>(k), sample));
}

// Makes a template live: a child object named after the key holds the matrix, the recognizer's
// list refers to it, and _taught remembers the holder. It does not look for an earlier template
// under the same key, so callers withdraw first.
void TaughtLetters::Put(const std::string& key, DrawTypes letter, const Grid& grid) {
    Recognizer* target = Target();
    if (!target) return;
    engine::GameObject& holder = engine::GameObject::Create(key, &gameObject().scene());
    holder.transform().SetParent(&gameObject().transform(), false);
    auto& matrix = holder.AddComponent<DrawMatrixData>();
    matrix.drawType = letter;
    matrix.SetMatrix(grid);
    target->drawMatrixData.emplace_back(&matrix);
    _taught.push_back({key, &holder});
}

// Undoes Put for one key and leaves the store untouched. An unknown key is ignored.
void TaughtLetters::Withdraw(const std::string& key) {
    const auto found =
        std::find_if(_taught.begin(), _taught.end(), [&](const Taught& taught) { return taught.key == key; });
    if (found == _taught.end()) return;
    // If the holder is already gone, there is just the record left to drop.
    if (engine::GameObject* holder = found->holder.Get()) {
        if (Recognizer* target = Target()) {
            const auto* matrix = holder->GetComponent<DrawMatrixData>();
            auto& list = target->drawMatrixData;
            // The recognizer's entry is removed before the holder is destroyed, while the matrix
            // pointer can still be used to find it.
            list.erase(
                std::remove_if(list.begin(), list.end(),
                               [&](const engine::Ref<DrawMatrixData>& m) { return m.Get() == matrix; }),
                list.end());
        }
        engine::Destroy(*holder);
    }
    // WithdrawAll passes the key stored in this very entry, so key must not be read after the
    // erase.
    _taught.erase(found);
}

void TaughtLetters::WithdrawAll() {
    // Ends because Withdraw erases the entry it finds, even when its holder or the recognizer is
    // gone.
    while (!_taught.empty())
        Withdraw(_taught.front().key);
}

TaughtLetters::Recognizer* TaughtLetters::Target() {
    // A recognizer already set is kept; otherwise the lookup is repeated on each call until one
    // exists.
    if (!recognizer) recognizer = Recognizer::Instance();
    // exchange returns the old flag and sets it, so the warning appears once; it runs just when
    // the recognizer is missing, so a successful lookup does not use the warning up.
    if (!recognizer && !std::exchange(_warnedNoRecognizer, true))
        engine::Console::LogWarning("TaughtLetters on " + gameObject().Path() +
                                    ": there is no matrix recognizer to teach");
    return recognizer.Get();
}

}  // namespace glyph
