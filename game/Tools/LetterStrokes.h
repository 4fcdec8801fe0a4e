#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "GAME/Scripts/Data/DrawTypes.h"

// LetterStrokes: the autopilot's hand. It keeps one drawn path per letter (assets/autopilot/
// letters.json: points in a unit box, y up) and turns it into a finger stroke: one continuous
// stroke, one point a frame at a phone's 60 Hz, slower at the ends than in the middle, a little
// different every time — size, slant, proportions and wobble come from the generator it is given.
//
// skill s (0..1) is how carefully it draws: it draws the letter asked with probability
// s + (1 - s)/2 (half the time at 0), another letter otherwise; at 1 the strokes vary only as a
// steady hand's do, and as s falls they wobble, slant and change size more.
namespace glyph {

struct Stroke {
    GAME::Scripts::Data::DrawTypes drawn = GAME::Scripts::Data::DrawTypes::V;  // may not be the one asked
    std::vector<glm::vec2> points;  // in the unit box, y up, one a frame
};

class LetterStrokes {
public:
    // The paths of assets/autopilot/letters.json, or nullopt with `error` naming file and letter.
    static std::optional<LetterStrokes> Load(std::string& error);
    static std::optional<LetterStrokes> Parse(const std::string& text, const std::string& fileName,
                                              std::string& error);

    // A stroke meant as `letter`.
    Stroke Draw(GAME::Scripts::Data::DrawTypes letter, float skill, std::mt19937& random) const;

    const std::vector<glm::vec2>& Path(GAME::Scripts::Data::DrawTypes letter) const;

    static constexpr float kFramesPerSecond = 60.0f;

private:
    static float Uniform(std::mt19937& random, float low, float high);
    std::vector<glm::vec2> Resample(const std::vector<glm::vec2>& path, int count) const;

    std::array<std::vector<glm::vec2>, GAME::Scripts::Data::kDrawTypeCount> paths_;
};

}  // namespace glyph
