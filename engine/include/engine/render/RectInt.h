#pragma once

// RectInt: a rectangle of whole pixels, (x, y) its bottom-left pixel, x to the right, y upwards.
namespace engine {

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int xMax() const { return x + width; }   // one past the last column
    constexpr int yMax() const { return y + height; }  // one past the last row
    friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace engine
