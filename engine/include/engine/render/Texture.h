#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

// Texture: the pixels Texture2D (an image the game reads and writes) and RenderTexture (a target
// cameras draw into) have in common — width x height pixels of four 8-bit channels (red, green,
// blue, alpha), stored row by row with row 0 at the bottom, x to the right and y upwards. Each is
// an Object, so a Ref<Texture2D> reads empty once the image is gone. Whoever made a texture owns
// it (the AssetStore for loaded files, a std::unique_ptr in code).
//
// The raw bytes are RGBA, 4 per pixel, pixel (x, y) at 4 * (y * width + x): the layout OpenGL
// uploads as it stands (its rows also start at the bottom). `version` counts the changes the
// owner has declared (Texture2D::Apply, a camera render), which is how a GPU copy knows it is stale.
namespace engine {

// One pixel as stored.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// 8-bit channel <-> float: a float channel is clamped to 0..1 and rounded to the nearest of the 256
// steps (NaN reads as 0); a stored channel reads back as value / 255.
Color32 ToColor32(const Color& color);
Color ToColor(Color32 pixel);

class Texture : public Object {
public:
    static constexpr int kMaxSize = 16384;  // per side; larger sizes are refused

    ~Texture() override;

    // Size
    int width() const { return width_; }
    int height() const { return height_; }

    // Identity: the file stem for loaded images, else whatever the maker set.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Reading. Coordinates outside the texture are clamped to its edge.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    std::span<const std::uint8_t> rawData() const { return pixels_; }  // width * height * 4 bytes

    // Changes declared so far; starts at 0 and grows by one per declared change.
    std::uint64_t version() const { return version_; }

protected:
    // Throws std::invalid_argument naming `what` and the size unless 1 <= width, height <= kMaxSize.
    Texture(const char* what, int width, int height);
    Texture(const Texture& other);

    // A new size, every pixel transparent black; throws like the constructor.
    void Reallocate(const char* what, int width, int height);
    std::span<std::uint8_t> bytes() { return pixels_; }
    void MarkChanged() { ++version_; }
    static void CheckSize(const char* what, int width, int height);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;  // RGBA8, rows from the bottom
    std::uint64_t version_ = 0;
    std::string name_;
};

}  // namespace engine
