#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/RectInt.h"
#include "engine/render/Texture.h"

// Texture2D: an image the game reads and writes on the processor — captured drawings, the image
// sets of the recognizers, screenshots. Pixels are 8-bit RGBA, row 0 at the bottom (Texture.h);
// the float accessors convert on every call. Writes change the pixels at once; Apply() declares
// them finished so a GPU copy (platform/sdl) uploads them and rebuilds its mip-maps.
//
// Errors: a size outside 1..kMaxSize and a pixel block that leaves the image are programming
// errors of the caller and throw (std::invalid_argument, std::out_of_range) with the numbers in the
// message; a damaged or missing PNG file is outside input and comes back as an error text naming
// the file.
namespace engine {

class Texture2D final : public Texture {
public:
    // A new image, every pixel transparent black (0, 0, 0, 0).
    Texture2D(int width, int height);
    Texture2D(const Texture2D& other);  // the same pixels and name in a new object

    // Single pixels. SetPixel outside the image changes nothing.
    using Texture::GetPixel;
    void SetPixel(int x, int y, const Color& color);

    // Blocks of pixels, row by row from the bottom: element y * blockWidth + x.
    std::vector<Color> GetPixels() const;  // the whole image
    // Throws std::out_of_range when the block does not lie inside the image.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    // Throws std::invalid_argument unless colors holds width * height pixels.
    void SetPixels(std::span<const Color> colors);
    // Throws std::out_of_range / std::invalid_argument as the two above.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(std::span<const Color32> pixels);  // throws like SetPixels
    // The bytes themselves, for loops that would otherwise convert every pixel; call Apply after.
    using Texture::rawData;
    std::span<std::uint8_t> rawData() { return bytes(); }

    // Declares the writes so far finished (version() grows by one).
    void Apply() { MarkChanged(); }

    // A new size with every pixel transparent black; throws like the constructor.
    void Reinitialize(int width, int height);
    void Resize(int width, int height) { Reinitialize(width, height); }

    // Copies the block `source` of the active render target (RenderTexture::active) into this
    // image with its bottom-left pixel at (destX, destY). The parts of the block outside the target
    // or outside this image are left out with a console warning; with no active target nothing is
    // copied and a console error says so. Call Apply after, as after any write.
    void ReadPixels(const RectInt& source, int destX, int destY);

    // PNG files (rows top first on disk; flipped on the way in and out). The image's name is the
    // file stem. nullptr / false with `error` naming the file and what is wrong with it.
    static std::unique_ptr<Texture2D> LoadPNG(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<Texture2D> DecodePNG(std::span<const std::uint8_t> bytes, std::string& error);
    // Writes through a temporary file beside the target, so a failed write never leaves half a file.
    bool SavePNG(const std::filesystem::path& file, std::string& error) const;
    std::vector<std::uint8_t> EncodePNG() const;
};

}  // namespace engine
