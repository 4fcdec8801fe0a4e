/*
 * Reads and writes an image's pixels singly, in blocks, as a whole, or from the active render
 * target. How a position outside the image is treated differs: SetPixel ignores it, the block
 * methods throw, and ReadPixels clips the block and logs a warning. The writers change the bytes
 * directly and do not call Apply themselves.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/Console.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

std::string BlockText(int x, int y, int width, int height) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(width) + " x " +
           std::to_string(height);
}

}  // namespace

Texture2D::Texture2D(int width, int height) : Texture("Texture2D", width, height) {}

Texture2D::Texture2D(const Texture2D& other) : Texture(other) {}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // A write outside is dropped, whereas GetPixel clamps to the edge.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    const Color32 p = ToColor32(color);
    std::uint8_t* out = &bytes()[(static_cast<std::size_t>(y) * width() + x) * 4];
    out[0] = p.r;
    out[1] = p.g;
    out[2] = p.b;
    out[3] = p.a;
}

std::vector<Color> Texture2D::GetPixels() const {
    return GetPixels(0, 0, width(), height());
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    // In an image 8 wide, a block at x = 6 may be 2 wide; 3 throws.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width() ||
        y + blockHeight > height())
        throw std::out_of_range("Texture2D::GetPixels: the block " +
                                BlockText(x, y, blockWidth, blockHeight) + " is not inside the " +
                                std::to_string(width()) + " x " + std::to_string(height()) + " image");
    std::vector<Color> colors;
    colors.reserve(static_cast<std::size_t>(blockWidth) * blockHeight);
    const std::span<const std::uint8_t> data = rawData();
    for (int row = y; row < y + blockHeight; ++row) {
        // Colours come out row by row from row y upwards in index: for a 2 x 2 block at (3, 1),
        // element 2 is pixel (3, 2).
        const std::uint8_t* p = &data[(static_cast<std::size_t>(row) * width() + x) * 4];
        for (int i = 0; i < blockWidth; ++i, p += 4)
            colors.push_back(ToColor({p[0], p[1], p[2], p[3]}));
    }
    return colors;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    SetPixels(0, 0, width(), height(), colors);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width() ||
        y + blockHeight > height())
        throw std::out_of_range("Texture2D::SetPixels: the block " +
                                BlockText(x, y, blockWidth, blockHeight) + " is not inside the " +
                                std::to_string(width()) + " x " + std::to_string(height()) + " image");
    const std::size_t expected = static_cast<std::size_t>(blockWidth) * blockHeight;
    // The count must match exactly, and is tested before the first byte is written, so a refused
    // call changes nothing.
    if (colors.size() != expected)
        throw std::invalid_argument("Texture2D::SetPixels: " + std::to_string(colors.size()) +
                                    " colours for a block of " + std::to_string(expected) + " pixels");
    const Color* in = colors.data();
    for (int row = y; row < y + blockHeight; ++row) {
        std::uint8_t* p = &bytes()[(static_cast<std::size_t>(row) * width() + x) * 4];
        for (int i = 0; i < blockWidth; ++i, p += 4, ++in) {
            const Color32 c = ToColor32(*in);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> pixels(static_cast<std::size_t>(width()) * height());
    // Copying whole relies on Color32 being four bytes in the buffer's own order: r, g, b, a.
    std::memcpy(pixels.data(), rawData().data(), rawData().size());
    return pixels;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // Compared in bytes: a 2 x 2 image holds 16, so it takes exactly 4 pixels.
    if (pixels.size() * 4 != rawData().size())
        throw std::invalid_argument("Texture2D::SetPixels32: " + std::to_string(pixels.size()) +
                                    " pixels for an image of " + std::to_string(rawData().size() / 4));
    std::memcpy(bytes().data(), pixels.data(), rawData().size());
}

// The old pixels are not carried over: every byte becomes 0. A size out of range throws and leaves
// the image as it was.
void Texture2D::Reinitialize(int width, int height) {
    Reallocate("Texture2D", width, height);
}

void Texture2D::ReadPixels(const RectInt& source, int destX, int destY) {
    RenderTexture* target = RenderTexture::active.Get();
    if (!target) {
        Console::LogError(
            "Texture2D::ReadPixels: no render target is active (set RenderTexture::active first)");
        return;
    }
    // Clip the block to the target, then to this image, moving the destination with the source.
    int x0 = std::max(source.x, 0), y0 = std::max(source.y, 0);
    int x1 = std::min(source.xMax(), target->width()), y1 = std::min(source.yMax(), target->height());
    // What was cut from the source's low side shifts the destination equally: source.x = -2 with
    // destX = 1 gives x0 = 0 and dx = 3.
    int dx = destX + (x0 - source.x), dy = destY + (y0 - source.y);
    // A destination left of the image skips source columns instead: dx = -3 moves x0 from 0 to 3.
    // x0 has to change first, while dx still holds the negative value.
    if (dx < 0) x0 -= dx, dx = 0;
    if (dy < 0) y0 -= dy, dy = 0;
    // width() - dx is the room left in this image: 8 wide with dx = 5 allows 3 columns. It is
    // negative when the destination lies past the edge, which leaves x1 below x0.
    x1 = std::min(x1, x0 + (width() - dx));
    y1 = std::min(y1, y0 + (height() - dy));
    // Only a warning: whatever part remains is still copied.
    if (x1 - x0 != source.width || y1 - y0 != source.height)
        Console::LogWarning(
            "Texture2D::ReadPixels: the block " + BlockText(source.x, source.y, source.width, source.height) +
            " placed at (" + std::to_string(destX) + ", " + std::to_string(destY) + ") reaches outside the " +
            std::to_string(target->width()) + " x " + std::to_string(target->height()) + " target or the " +
            std::to_string(width()) + " x " + std::to_string(height()) + " image; that part is left out");
    // Must come before rowBytes, where a negative width would turn into a huge unsigned size.
    if (x1 <= x0 || y1 <= y0) return;
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
    const std::span<const std::uint8_t> from = target->rawData();
    // Rows keep their order, without a flip. The two images may differ in width, so each offset
    // uses its own image's width.
    for (int row = 0; row < y1 - y0; ++row)
        std::memcpy(&bytes()[(static_cast<std::size_t>(dy + row) * width() + dx) * 4],
                    &from[(static_cast<std::size_t>(y0 + row) * target->width() + x0) * 4], rowBytes);
}

}  // namespace engine
