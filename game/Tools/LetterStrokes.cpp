/*
 * Reads one path per letter from JSON and turns a path into a timed stroke. Load finds the text
 * and Parse checks it, so a LetterStrokes they return has at least two points for each letter,
 * which Resample relies on. Draw picks the letter and the stroke's overall shape first, then
 * resamples the path and distorts it point by point. The random numbers come from the caller's
 * generator in a fixed order; adding, removing or moving a draw changes the strokes a seed gives.
 */
#include "Tools/LetterStrokes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <engine/data/FileReader.h>
#include <engine/data/Paths.h>

namespace glyph {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Data::kDrawTypeCount;

namespace {

constexpr const char* kFile = "autopilot/letters.json";

// Ease in and out: a finger starts and stops slowly.
float Smooth(float t) {
    // Keeps 0, 0.5 and 1 in place and flattens the ends: 0.25 becomes 0.15625. Evenly spaced
    // frames therefore cover less of the path near its start and end.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

std::optional<LetterStrokes> LetterStrokes::Load(std::string& error) {
    std::string why;
    const auto text = engine::FileReader::ReadText(engine::Paths::ResolveAsset(kFile), why);
    if (!text) {
        error =
            std::string(kFile) + ": " + why + " (looked in " + engine::Paths::AssetsFolder().string() + ")";
        return std::nullopt;
    }
    return Parse(*text, kFile, error);
}

std::optional<LetterStrokes> LetterStrokes::Parse(const std::string& text, const std::string& fileName,
                                                  std::string& error) {
    // The last argument turns exceptions off; malformed text gives a discarded value, caught by
    // the next check.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("letters") || !doc["letters"].is_object()) {
        error = fileName + ": expected an object with \"letters\"";
        return std::nullopt;
    }
    LetterStrokes strokes;
    for (int k = 0; k < kDrawTypeCount; ++k) {
        const std::string name = ToString(static_cast<DrawTypes>(k));
        // A letter missing from the file comes back as null, which fails the array check below and
        // is reported by name.
        const nlohmann::json& path = doc["letters"].value(name, nlohmann::json());
        if (!path.is_array() || path.size() < 2) {
            error = fileName + ": letters." + name + ": expected at least 2 points";
            return std::nullopt;
        }
        for (const nlohmann::json& point : path) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                error = fileName + ": letters." + name + ": expected points as [x, y]";
                return std::nullopt;
            }
            strokes.paths_[k].emplace_back(point[0].get<float>(), point[1].get<float>());
        }
    }
    return strokes;
}

const std::vector<glm::vec2>& LetterStrokes::Path(DrawTypes letter) const {
    return paths_[static_cast<std::size_t>(letter)];
}

Stroke LetterStrokes::Draw(DrawTypes letter, float skill, std::mt19937& random) const {
    // Clamped, since a skill above 1 would make the ranges below narrower than a steady hand's and
    // one below 0 would widen them further.
    const float care = std::clamp(skill, 0.0f, 1.0f);
    Stroke stroke;
    stroke.drawn = letter;
    // At skill 0.6 this is a chance of 0.2 to draw another letter.
    if (Uniform(random, 0.0f, 1.0f) < 0.5f * (1.0f - care)) {
        // The draw truncates to 0..3, so the step is 1 to 4 and with five letters cannot land on
        // the one asked. Letter 3 with a draw of 2.5 gives (3 + 1 + 2) % 5 = 1.
        const int other =
            (static_cast<int>(letter) + 1 + static_cast<int>(Uniform(random, 0.0f, 3.999f))) % kDrawTypeCount;
        stroke.drawn = static_cast<DrawTypes>(other);
    }
    const float seconds = Uniform(random, 0.55f, 0.85f);
    // Between 33 points (0.55 s) and 51 points (0.85 s).
    const int count = static_cast<int>(std::lround(seconds * kFramesPerSecond));
    // A careless hand also slants and sizes its letters less evenly; at skill 1 they vary as a
    // steady hand's do.
    const float loose = 1.0f - care;
    // The slant stays within 0.03 either way at skill 1 and within 0.25 at skill 0.
    const float slant = Uniform(random, -0.03f - 0.22f * loose, 0.03f + 0.22f * loose);
    const float width = Uniform(random, 0.9f - 0.25f * loose, 1.1f + 0.15f * loose);
    const float height = Uniform(random, 0.9f - 0.25f * loose, 1.05f + 0.1f * loose);
    const float wobble = 0.005f + 0.12f * loose;
    // The wobble is a slow sway plus a tremor, as a hand's is, not noise at every point.
    const float swayPhase = Uniform(random, 0.0f, 6.283f);
    const float swayRate = Uniform(random, 1.5f, 3.0f);
    for (const glm::vec2& p : Resample(Path(stroke.drawn), count)) {
        const float t = static_cast<float>(stroke.points.size()) / static_cast<float>(count);
        const glm::vec2 sway{std::sin(swayPhase + swayRate * 6.283f * t),
                             std::cos(swayPhase + swayRate * 4.0f * t)};
        // Braces fix the order of the two draws, x before y; as function arguments their order
        // would be left to the compiler.
        const glm::vec2 tremor{Uniform(random, -1.0f, 1.0f), Uniform(random, -1.0f, 1.0f)};
        // Scaling is about the middle of the box. A slant of 0.1 moves the top edge 0.05 right and
        // the bottom edge 0.05 left. Results may leave the unit box: x = 1 at width 1.1 becomes
        // 1.05.
        glm::vec2 q{0.5f + (p.x - 0.5f) * width + slant * (p.y - 0.5f), 0.5f + (p.y - 0.5f) * height};
        q += wobble * (0.7f * sway + 0.3f * tremor);
        stroke.points.push_back(q);
    }
    return stroke;
}

// Dropping 8 of the 32 bits leaves 24, which a float holds exactly, so unit runs from 0 to just
// under 1 without being rounded up to it.
float LetterStrokes::Uniform(std::mt19937& random, float low, float high) {
    // From the raw 32 bits rather than a standard distribution, whose output differs between
    // standard libraries: a seed gives the same strokes in every build.
    const float unit = static_cast<float>(random() >> 8) / 16777216.0f;
    return low + (high - low) * unit;
}

std::vector<glm::vec2> LetterStrokes::Resample(const std::vector<glm::vec2>& path, int count) const {
    // along[i] is the path length from the start to point i, so its last entry is the whole
    // length.
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < path.size(); ++i)
        along.push_back(along.back() + glm::length(path[i] - path[i - 1]));
    std::vector<glm::vec2> points;
    // At least two points, or the division by n - 1 below would be by zero.
    const int n = std::max(count, 2);
    for (int i = 0; i < n; ++i) {
        const float target = Smooth(static_cast<float>(i) / static_cast<float>(n - 1)) * along.back();
        // Finds the segment holding the target. Starting at 1 keeps j - 1 valid, and stopping at
        // the last segment guards against a target rounded past the end. With lengths 0, 1, 3 and
        // target 2, j is 2 and f is 0.5.
        std::size_t j = 1;
        while (j + 1 < along.size() && along[j] < target)
            ++j;
        const float span = along[j] - along[j - 1];
        // Two equal points in a row make a segment of no length; f = 0 avoids dividing by it.
        const float f = span > 0.0f ? (target - along[j - 1]) / span : 0.0f;
        points.push_back(path[j - 1] + (path[j] - path[j - 1]) * std::clamp(f, 0.0f, 1.0f));
    }
    return points;
}

}  // namespace glyph
