#include "CleanLetters.h"

#include <cmath>
#include <cstdio>
#include <random>

#include <glm/gtc/constants.hpp>

namespace glyph_tools {
namespace {

using GAME::Scripts::Data::DrawTypes;

constexpr float kMostRotation = 12.0f;  // degrees either way
constexpr float kMostSlant = 0.2f;
constexpr float kTremor = 0.006f;  // of the letter's size

// Uniform in [low, high) from the generator's raw output, which (unlike the library's
// distributions) is the same on every standard library.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    float Between(float low, float high) {
        return low + (high - low) * static_cast<float>(static_cast<double>(engine_()) / 4294967296.0);
    }

private:
    std::mt19937 engine_;
};

// The letter's path in a unit box, y up, in the order a finger draws it.
std::vector<glm::vec2> Path(DrawTypes letter, bool clockwise) {
    std::vector<glm::vec2> path;
    const float pi = glm::pi<float>();
    switch (letter) {
        case DrawTypes::V:
            return {{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
        case DrawTypes::I:
            return {{0.5f, 1.0f}, {0.5f, 0.0f}};
        case DrawTypes::Z:
            return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
        case DrawTypes::O:
            // From the top, once round and a little past where it began.
            for (int i = 0; i <= 200; ++i) {
                const float a =
                    pi / 2.0f + (clockwise ? -1.0f : 1.0f) * 2.08f * pi * static_cast<float>(i) / 200.0f;
                path.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
            }
            return path;
        case DrawTypes::S:
            // From the top right over the upper bowl into the middle, then round the lower bowl.
            for (int i = 0; i <= 100; ++i) {
                const float a = glm::radians(20.0f + 250.0f * static_cast<float>(i) / 100.0f);
                path.emplace_back(0.5f + 0.45f * std::cos(a), 0.75f + 0.25f * std::sin(a));
            }
            for (int i = 1; i <= 100; ++i) {
                const float a = glm::radians(90.0f - 250.0f * static_cast<float>(i) / 100.0f);
                path.emplace_back(0.5f + 0.45f * std::cos(a), 0.25f + 0.25f * std::sin(a));
            }
            return path;
    }
    return path;
}

float Length(const std::vector<glm::vec2>& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += glm::distance(path[i - 1], path[i]);
    return length;
}

// The point at `along` (0..1 of the length) of the path.
glm::vec2 At(const std::vector<glm::vec2>& path, float along) {
    float left = along * Length(path);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float segment = glm::distance(path[i - 1], path[i]);
        if (left <= segment && segment > 0.0f)
            return path[i - 1] + (path[i] - path[i - 1]) * (left / segment);
        left -= segment;
    }
    return path.back();
}

}  // namespace

std::vector<CleanLetter> MakeCleanLetters(int perLetter, std::uint32_t seed) {
    Dice dice(seed);
    std::vector<CleanLetter> letters;
    for (int k = 0; k < GAME::Scripts::Data::kDrawTypeCount; ++k)
        for (int n = 0; n < perLetter; ++n) {
            const auto letter = static_cast<DrawTypes>(k);
            const bool clockwise = n % 2 == 1;
            const float seconds = dice.Between(0.25f, 0.8f);
            const float rotation = dice.Between(-kMostRotation, kMostRotation);
            const float slant = dice.Between(-kMostSlant, kMostSlant);
            const float aspect = dice.Between(0.7f, 1.3f);
            const float size = dice.Between(0.6f, 1.2f);
            const std::vector<glm::vec2> path = Path(letter, clockwise);
            const float cosine = std::cos(glm::radians(rotation)), sine = std::sin(glm::radians(rotation));
            const int points = std::max(2, static_cast<int>(std::lround(seconds * kSampleHz)) + 1);
            CleanLetter& clean = letters.emplace_back();
            clean.sample.letter = letter;
            clean.sample.writer = "clean";
            clean.sample.repetition = n + 1;
            auto& stroke = clean.sample.strokes.emplace_back();
            glm::vec2 tremor(0.0f);
            for (int i = 0; i < points; ++i) {
                // A finger speeds up and slows down again: eased along the path.
                const float t = static_cast<float>(i) / static_cast<float>(points - 1);
                const float eased = t * t * (3.0f - 2.0f * t);
                glm::vec2 p = At(path, eased) - glm::vec2(0.5f);
                tremor = tremor * 0.7f +
                         glm::vec2(dice.Between(-kTremor, kTremor), dice.Between(-kTremor, kTremor));
                p.x = (p.x + slant * p.y) * aspect;
                p = glm::vec2(cosine * p.x - sine * p.y, sine * p.x + cosine * p.y) + tremor;
                stroke.emplace_back(p.x * 1000.0f, -p.y * 1000.0f);  // tablet-like units, y down
            }
            clean.variation.size = size;
            char text[160];
            std::snprintf(
                text, sizeof text, "%s #%d: %.2f s, rotated %.1f deg, slant %.2f, aspect %.2f, size %.2f%s",
                ToString(letter).c_str(), n + 1, static_cast<double>(seconds), static_cast<double>(rotation),
                static_cast<double>(slant), static_cast<double>(aspect), static_cast<double>(size),
                letter == DrawTypes::O ? (clockwise ? ", clockwise" : ", anticlockwise") : "");
            clean.description = text;
        }
    return letters;
}

}  // namespace glyph_tools
