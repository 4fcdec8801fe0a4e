/*
 * Stores an image as four bytes per pixel (red, green, blue, alpha), row after row, and converts
 * between those bytes and float colours. Construction and Reallocate go through the same size
 * check, so width and height are at least 1 and the buffer matches them.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
    // Written so that NaN falls through to 0.
    const float clamped = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0f;
    // Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

const std::array<float, 256>& ByteToFloat() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<float>(i) / 255.0f;
        return t;
    }();
    return table;
}

}  // namespace

Color32 ToColor32(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(Color32 pixel) {
    const auto& f = ByteToFloat();
    return {f[pixel.r], f[pixel.g], f[pixel.b], f[pixel.a]};
}

Texture::Texture(const char* what, int width, int height) {
    Reallocate(what, width, height);
}

Texture::Texture(const Texture& other)
    : Object(other),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      name_(other.name_) {}

Texture::~Texture() = default;

void Texture::CheckSize(const char* what, int width, int height) {
    if (width >= 1 && height >= 1 && width <= kMaxSize && height <= kMaxSize) return;
    throw std::invalid_argument(std::string(what) + ": cannot make an image of " + std::to_string(width) +
                                " x " + std::to_string(height) + " pixels (each side must be 1 to " +
                                std::to_string(kMaxSize) + ")");
}

void Texture::Reallocate(const char* what, int width, int height) {
    // Checked before any member changes, so a refused size leaves the old image intact.
    CheckSize(what, width, height);
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

Color32 Texture::GetPixel32(int x, int y) const {
    // Coordinates outside read the nearest edge pixel: x = -1 gives column 0. In an image 4 wide,
    // (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Color Texture::GetPixel(int x, int y) const {
    return ToColor(GetPixel32(x, y));
}

}  // namespace engine
