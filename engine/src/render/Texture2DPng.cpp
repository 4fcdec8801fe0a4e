// PNG reading and writing for Texture2D. The one place the image library's implementation is
#include "engine/data/FileReader.h"
// compiled: other files include <stb/stb_image.h> / <stb/stb_image_write.h> without the
// IMPLEMENTATION macros.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Copies rows in reverse order: files keep the top row first, images the bottom row.
void CopyFlipped(const std::uint8_t* from, std::uint8_t* to, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(to + rowBytes * row, from + rowBytes * (height - 1 - row), rowBytes);
}

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// The image library sizes its buffer for the image data from what each chunk claims before it
// reads a byte, so a 100-byte file claiming 2 GB would have it allocate 2 GB. Every chunk must fit
// in the file. Empty when they do, else what is wrong.
std::string CheckChunkLengths(std::span<const std::uint8_t> bytes) {
    std::size_t at = sizeof kPngSignature;
    while (at < bytes.size()) {
        // Each chunk: its length, its type, its data, a CRC. Even a cut header would be read (as
        // zeros past the end, or as a length that points far beyond it).
        if (bytes.size() - at < 12) return "the file ends inside a chunk";
        const std::uint32_t length = BigEndian32(bytes.data() + at);
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        const std::size_t room = bytes.size() - at - 12;
        if (length > room)
            return "a chunk claims " + std::to_string(length) + " bytes where only " + std::to_string(room) +
                   " remain";
        if (type == "IEND") return {};
        at += 12 + length;
    }
    return "the file ends before its last chunk";
}

}  // namespace

std::unique_ptr<Texture2D> Texture2D::DecodePNG(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < sizeof kPngSignature ||
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
        error = "not a PNG file (it does not start with the PNG signature)";
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error =
            "the file is too large to be an image of at most " + std::to_string(kMaxSize) + " pixels a side";
        return nullptr;
    }
    if (const std::string wrong = CheckChunkLengths(bytes); !wrong.empty()) {
        error = "damaged PNG file (" + wrong + ")";
        return nullptr;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = std::string("damaged PNG file (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        error = "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; at most " + std::to_string(kMaxSize) + " a side is supported";
        return nullptr;
    }
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!decoded) {
        error = std::string("damaged PNG file (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto image = std::make_unique<Texture2D>(width, height);
    CopyFlipped(decoded, image->bytes().data(), width, height);
    stbi_image_free(decoded);
    image->Apply();
    return image;
}

std::unique_ptr<Texture2D> Texture2D::LoadPNG(const std::filesystem::path& file, std::string& error) {
    std::string why;
    const auto bytes = FileReader::ReadBytes(file, why);
    if (!bytes) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    auto image = DecodePNG(*bytes, why);
    if (!image) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    image->SetName(file.stem().string());
    return image;
}

std::vector<std::uint8_t> Texture2D::EncodePNG() const {
    std::vector<std::uint8_t> flipped(rawData().size());
    CopyFlipped(rawData().data(), flipped.data(), width(), height());
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(AppendBytes, &png, width(), height(), 4, flipped.data(), width() * 4);
    return png;
}

bool Texture2D::SavePNG(const std::filesystem::path& file, std::string& error) const {
    const std::vector<std::uint8_t> png = EncodePNG();
    if (png.empty()) {
        error = file.string() + ": the image could not be encoded as PNG";
        return false;
    }
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = file.string() + ": cannot write there (does the folder exist?)";
            return false;
        }
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            error = file.string() + ": writing the image failed (disk full?)";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = file.string() + ": cannot replace the file: " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
