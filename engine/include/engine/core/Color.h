#pragma once

// Color: an RGBA colour in floats, 0..1 per channel. Images convert to and from 8-bit channels
// (Texture2D); materials, lines and text carry it as it is.
namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // 0.299 R + 0.587 G + 0.114 B, the luminance the drawing code thresholds on.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
};

}  // namespace engine
