/*
 * Reads the letters file into LetterSample records and keeps a line of explanation for each sample
 * it has to leave out. LoadHumanLetters parses the whole document first, then takes its samples
 * one by one: SplitOf decides whether a sample is wanted, and only then does Sample convert the
 * rest. The small readers throw SampleError at the first bad field, and the catch in the loop
 * turns that into an entry of `problems`, so a damaged sample costs only itself. A file that is
 * unusable as a whole ends the load through `error` instead.
 */
#include "HumanLetters.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace glyph_tools {
namespace {

using GAME::Scripts::Data::DrawTypes;
using json = nlohmann::json;

// A damaged sample: what is wrong with which field.
class SampleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

const json& Field(const json& sample, const char* name) {
    if (!sample.is_object() || !sample.contains(name)) throw SampleError(std::string("no \"") + name + "\"");
    // The reference points into the parsed document and lives no longer than it does. The check
    // above has to come first, because operator[] on a const json has no defined result for a
    // missing key.
    return sample[name];
}

std::string Text(const json& sample, const char* name) {
    const json& value = Field(sample, name);
    if (!value.is_string()) throw SampleError(std::string("\"") + name + "\": expected a text");
    return value.get<std::string>();
}

DrawTypes Letter(const json& sample) {
    const std::string text = Text(sample, "letter");
    // Comparing with ToString keeps the accepted spellings tied to the enum's own names; the match
    // is exact, so case counts.
    for (int value = 0; value < GAME::Scripts::Data::kDrawTypeCount; ++value)
        if (ToString(static_cast<DrawTypes>(value)) == text) return static_cast<DrawTypes>(value);
    throw SampleError("\"letter\": \"" + text + "\" is none of V, I, Z, O, S");
}

// The split a writer id belongs to, by its prefix.
std::optional<Split> SplitOfWriter(const std::string& writer) {
    if (writer.starts_with("trn_")) return Split::Train;
    if (writer.starts_with("tst_")) return Split::Holdout;
    return std::nullopt;
}

glm::vec2 Point(const json& point, std::size_t stroke, std::size_t index) {
    if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
        throw SampleError("\"strokes\"[" + std::to_string(stroke) + "][" + std::to_string(index) +
                          "]: expected [x, y]");
    return {point[0].get<float>(), point[1].get<float>()};
}

// An empty list of strokes and an empty stroke both count as damage, so a loaded sample has at
// least one stroke and each stroke at least one point.
std::vector<std::vector<glm::vec2>> Strokes(const json& sample) {
    const json& strokes = Field(sample, "strokes");
    if (!strokes.is_array() || strokes.empty()) throw SampleError("\"strokes\": expected a list of strokes");
    std::vector<std::vector<glm::vec2>> result;
    for (std::size_t s = 0; s < strokes.size(); ++s) {
        if (!strokes[s].is_array() || strokes[s].empty())
            throw SampleError("\"strokes\"[" + std::to_string(s) + "]: expected a list of points");
        std::vector<glm::vec2>& points = result.emplace_back();
        for (std::size_t i = 0; i < strokes[s].size(); ++i)
            points.push_back(Point(strokes[s][i], s, i));
    }
    return result;
}

// The split of a sample, checked against its writer id before anything else is read from it.
Split SplitOf(const json& sample, std::string& writer) {
    writer = Text(sample, "writer");
    const std::string said = Text(sample, "split");
    const std::optional<Split> split = ParseSplit(said);
    if (!split) throw SampleError("\"split\": \"" + said + "\" is neither train nor holdout");
    // Both sides are optionals here: a writer id with neither prefix gives nullopt, which differs
    // from any split that was read, so it is refused as well.
    if (SplitOfWriter(writer) != split)
        throw SampleError("\"split\" says " + said + " but writer " + writer + " belongs to the other split");
    return *split;
}

LetterSample Sample(const json& sample, Split split, std::string writer) {
    LetterSample result;
    result.letter = Letter(sample);
    result.writer = std::move(writer);
    result.split = split;
    const json& repetition = Field(sample, "repetition");
    // The number must be stored as an integer: 1 passes, 1.0 does not.
    if (!repetition.is_number_integer()) throw SampleError("\"repetition\": expected a whole number");
    result.repetition = repetition.get<int>();
    result.strokes = Strokes(sample);
    return result;
}

// Runs inside the catch block of the load loop, so it tests each step itself instead of using
// Field or Text, which could throw again. The index counts from 0.
std::string Describe(const json& sample, std::size_t index) {
    std::string what = "sample " + std::to_string(index);
    if (sample.is_object() && sample.contains("writer") && sample["writer"].is_string())
        what += " (" + sample["writer"].get<std::string>() + ")";
    return what;
}

}  // namespace

const char* ToString(Split split) {
    return split == Split::Train ? "train" : "holdout";
}

std::optional<Split> ParseSplit(const std::string& text) {
    if (text == "train") return Split::Train;
    if (text == "holdout") return Split::Holdout;
    return std::nullopt;
}

// The letter is not part of the name: a writer's V and Z of the same repetition share one, so
// names must be kept apart by letter.
std::string LetterSample::Name() const {
    return writer + "-" + std::to_string(repetition);
}

std::optional<HumanLetters> LoadHumanLetters(const std::filesystem::path& file, Split keep,
                                             std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    // The last argument turns exceptions off; a syntax error then comes back as a discarded value,
    // tested next.
    const json root = json::parse(in, nullptr, false);
    if (root.is_discarded()) {
        error = file.string() + ": not a JSON file";
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains("samples") || !root["samples"].is_array()) {
        error = file.string() + ": expected an object with a \"samples\" list";
        return std::nullopt;
    }
    HumanLetters letters;
    const json& samples = root["samples"];
    for (std::size_t i = 0; i < samples.size(); ++i) {
        try {
            std::string writer;
            const Split split = SplitOf(samples[i], writer);
            // Leaves before Sample runs, so the other split's strokes stay unread, and damage
            // there is noticed only in the writer and split fields.
            if (split != keep) continue;
            letters.samples.push_back(Sample(samples[i], split, std::move(writer)));
        } catch (const SampleError& damaged) {
            letters.problems.push_back(file.string() + ": " + Describe(samples[i], i) + ": " +
                                       damaged.what() + "; left out");
        }
    }
    return letters;
}

std::vector<std::string> WritersById(const std::vector<LetterSample>& samples) {
    std::set<std::string> writers;
    for (const LetterSample& sample : samples)
        writers.insert(sample.writer);
    return {writers.begin(), writers.end()};
}

}  // namespace glyph_tools
