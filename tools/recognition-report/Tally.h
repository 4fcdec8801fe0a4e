#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <engine/render/Texture2D.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "HumanLetters.h"
#include "StrokeReplay.h"

// Tally: one recognizer's score over the replayed samples — per-letter counts, the confusion
// matrix, recognition times and (for the matrix recognizer) the winning similarities, plus a few
// misread captures to look at (a few per letter) and the names of the samples that gave no
// capture. A sample without an answer (no capture, or no announcement) counts as misread, in a
// column of its own.
namespace glyph_tools {

inline constexpr int kLetters = GAME::Scripts::Data::kDrawTypeCount;
inline constexpr int kNoAnswer = kLetters;  // the confusion matrix's last column

struct Misread {
    std::string sample;  // "trn_UJI_W01-1"
    GAME::Scripts::Data::DrawTypes drawn = GAME::Scripts::Data::DrawTypes::V;
    std::optional<GAME::Scripts::Data::DrawTypes> read;
    std::string why;                             // "too short", "similarity 0.816, template Z2"
    std::unique_ptr<engine::Texture2D> capture;  // empty when nothing was captured
};

class Tally {
public:
    Tally(std::string title, std::size_t keepMisreads)
        : title_(std::move(title)), keepMisreads_(keepMisreads) {}

    // One sample and the recognizer's answer; similarity is the winning one when the recognizer
    // has one (matrix), and the replay's result names the winning template.
    void Add(const LetterSample& sample, const ReplayResult& result, const std::optional<Recognition>& answer,
             std::optional<float> similarity);
    void Skip() { ++skipped_; }

    const std::string& title() const { return title_; }
    int Right(int letter) const { return confusion_[letter][letter]; }
    int Total(int letter) const;
    int Count(int drawn, int read) const { return confusion_[drawn][read]; }
    int total() const;
    int skipped() const { return skipped_; }
    double Overall() const;       // 0..1; 0 without samples
    double SingleStroke() const;  // likewise, single-stroke samples only
    int singleStrokeTotal() const { return singleTotal_; }
    std::size_t recognitions() const { return seconds_.size(); }
    double MedianSeconds() const;
    double Percentile95Seconds() const;
    bool hasSimilarities() const { return !rightSimilarity_.empty() || !wrongSimilarity_.empty(); }
    std::optional<double> MeanRightSimilarity() const;
    std::optional<double> MeanWrongSimilarity() const;
    std::size_t rightSimilarities() const { return rightSimilarity_.size(); }
    std::size_t wrongSimilarities() const { return wrongSimilarity_.size(); }
    // Right answers whose similarity reaches a gate's full operator (0.8), of those with one.
    std::optional<double> RightAtFullOperator() const;
    int refused() const { return refused_; }  // samples refused as too short
    double RefusedShare() const;              // of all samples; 0 without samples
    const std::vector<Misread>& misreads() const { return misreads_; }
    // "trn_UJI_W04-1 (I, too short)" for every sample that gave no capture.
    const std::vector<std::string>& notCaptured() const { return notCaptured_; }

private:
    void KeepMisread(const LetterSample& sample, const ReplayResult& result, std::optional<int> read,
                     std::optional<float> similarity);

    std::string title_;
    std::size_t keepMisreads_;
    std::array<std::array<int, kLetters + 1>, kLetters> confusion_{};
    int singleRight_ = 0;
    int singleTotal_ = 0;
    int skipped_ = 0;
    int refused_ = 0;
    std::vector<double> seconds_;
    std::vector<double> rightSimilarity_;
    std::vector<double> wrongSimilarity_;
    std::vector<Misread> misreads_;
    std::array<std::size_t, kLetters> misreadsKept_{};
    std::vector<std::string> notCaptured_;
};

}  // namespace glyph_tools
