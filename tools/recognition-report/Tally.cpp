/*
 * Scores one recognizer sample by sample and works out the totals on request. Add files a sample
 * in the confusion matrix under its drawn letter, records time and similarity where there is an
 * answer, and hands whatever was not read right to KeepMisread. The getters compute their figures
 * afresh from those counts and lists, so they can be called between two Adds. Shares of samples
 * come out as 0 when there are none, while the similarity figures come out as nullopt.
 */
#include "Tally.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace glyph_tools {
namespace {

constexpr double kFullOperator = 0.8;  // the similarity from which a draw gate gives its full operator

std::optional<double> Mean(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The nearest-rank percentile of the values (0 when there are none).
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Half of 4 values is rank 2, so the second smallest is returned and no middle values are
    // averaged; 0.95 of 10 values is 9.5, rounded up to rank 10, the largest. The clamp keeps a
    // fraction of 0 at the first value.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::string Why(const ReplayResult& result, std::optional<int> read, std::optional<float> similarity) {
    if (result.status != CaptureStatus::Captured) return ToString(result.status);
    if (!read) return "no announcement";
    if (!similarity) return "";
    char text[32];
    std::snprintf(text, sizeof text, "similarity %.3f", static_cast<double>(*similarity));
    return result.matrixTemplate.empty() ? std::string(text) : text + (", template " + result.matrixTemplate);
}

}  // namespace

void Tally::Add(const LetterSample& sample, const ReplayResult& result,
                const std::optional<Recognition>& answer, std::optional<float> similarity) {
    const int drawn = static_cast<int>(sample.letter);
    const std::optional<int> read =
        answer ? std::optional<int>(static_cast<int>(answer->letter)) : std::nullopt;
    // The extra column takes samples without an answer, so a row's sum stays the number of times
    // that letter was drawn.
    ++confusion_[drawn][read.value_or(kNoAnswer)];
    if (result.status == CaptureStatus::TooShort) ++refused_;
    // An empty optional never equals an int, so a sample without an answer is not right.
    const bool right = read == drawn;
    if (sample.IsSingleStroke()) {
        ++singleTotal_;
        singleRight_ += right;
    }
    if (answer) seconds_.push_back(answer->seconds);
    if (answer && similarity) (right ? rightSimilarity_ : wrongSimilarity_).push_back(*similarity);
    if (!right) KeepMisread(sample, result, read, similarity);
}

void Tally::KeepMisread(const LetterSample& sample, const ReplayResult& result, std::optional<int> read,
                        std::optional<float> similarity) {
    // Samples without a capture are listed by name and leave before the per-letter limit, so they
    // use up none of the places for images.
    if (!result.capture) {
        notCaptured_.push_back(sample.Name() + " (" + ToString(sample.letter) + ", " +
                               ToString(result.status) + ")");
        return;
    }
    std::size_t& kept = misreadsKept_[static_cast<std::size_t>(sample.letter)];
    if (kept >= keepMisreads_) return;
    ++kept;
    Misread misread;
    misread.sample = sample.Name();
    misread.drawn = sample.letter;
    if (read) misread.read = static_cast<GAME::Scripts::Data::DrawTypes>(*read);
    misread.why = Why(result, read, similarity);
    // The result is const and stays the caller's, so the misread gets a texture of its own that
    // can outlive it.
    misread.capture = std::make_unique<engine::Texture2D>(*result.capture);
    misreads_.push_back(std::move(misread));
}

int Tally::Total(int letter) const {
    return std::accumulate(confusion_[letter].begin(), confusion_[letter].end(), 0);
}

int Tally::total() const {
    int sum = 0;
    for (int letter = 0; letter < kLetters; ++letter)
        sum += Total(letter);
    return sum;
}

double Tally::Overall() const {
    int right = 0;
    for (int letter = 0; letter < kLetters; ++letter)
        right += Right(letter);
    return total() > 0 ? static_cast<double>(right) / total() : 0.0;
}

double Tally::SingleStroke() const {
    return singleTotal_ > 0 ? static_cast<double>(singleRight_) / singleTotal_ : 0.0;
}

double Tally::MedianSeconds() const {
    return Percentile(seconds_, 0.5);
}
double Tally::Percentile95Seconds() const {
    return Percentile(seconds_, 0.95);
}
std::optional<double> Tally::MeanRightSimilarity() const {
    return Mean(rightSimilarity_);
}
std::optional<double> Tally::RightAtFullOperator() const {
    if (rightSimilarity_.empty()) return std::nullopt;
    // The stored values were floats: 0.8f widens to about 0.80000001 and still reaches the double
    // 0.8.
    const auto full = std::count_if(rightSimilarity_.begin(), rightSimilarity_.end(),
                                    [](double similarity) { return similarity >= kFullOperator; });
    return static_cast<double>(full) / static_cast<double>(rightSimilarity_.size());
}
double Tally::RefusedShare() const {
    return total() > 0 ? static_cast<double>(refused_) / total() : 0.0;
}
std::optional<double> Tally::MeanWrongSimilarity() const {
    return Mean(wrongSimilarity_);
}

}  // namespace glyph_tools
