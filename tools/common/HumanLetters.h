#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "GAME/Scripts/Data/DrawTypes.h"

// HumanLetters: the human-drawn letters file — pen trajectories of real writers, one sample per
// drawn letter, each split into strokes (pen-down to pen-up). Coordinates are tablet units with
// y growing downward, as the tablet recorded them; the unit differs between the two institutions
// that collected them, so only a sample's own proportions mean anything.
//
// The file's writers come in two splits. Only the split asked for is kept: the other is dropped
// while the file is read, before any of its samples is converted, so nothing built from the
// `train` split can have seen `holdout`.
namespace glyph_tools {

enum class Split { Train, Holdout };

const char* ToString(Split split);  // "train", "holdout"
std::optional<Split> ParseSplit(const std::string& text);

struct LetterSample {
    GAME::Scripts::Data::DrawTypes letter = GAME::Scripts::Data::DrawTypes::V;
    std::string writer;  // "trn_UJI_W01"
    Split split = Split::Train;
    int repetition = 1;  // 1 or 2
    std::vector<std::vector<glm::vec2>> strokes;

    // "trn_UJI_W01-1", unique per letter; image files are named after it.
    std::string Name() const;
    bool IsSingleStroke() const { return strokes.size() == 1; }
};

struct HumanLetters {
    std::vector<LetterSample> samples;  // of the split asked for, in file order
    // Samples left out because they are damaged, one line each naming the sample and the field.
    std::vector<std::string> problems;
};

// Reads `file` and keeps the samples of `keep`. nullopt with `error` set when the file as a whole
// is unusable (missing, not JSON, no "samples" list); a damaged sample is only left out and named
// in `problems`. A sample counts as train only if its split says so and its writer id starts with
// "trn_" (holdout: "tst_"); a sample whose two disagree is left out as damaged.
std::optional<HumanLetters> LoadHumanLetters(const std::filesystem::path& file, Split keep,
                                             std::string& error);

// The writers of `samples` sorted by id, without repeats.
std::vector<std::string> WritersById(const std::vector<LetterSample>& samples);

}  // namespace glyph_tools
