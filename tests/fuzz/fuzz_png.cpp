// PNG images: any bytes must decode to a whole image or give an error, never read or write
// outside a buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <engine/core/Console.h>
#include <engine/render/Texture2D.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Console::SetTerminalEnabled(false), true);
    (void)quiet;
    std::string error;
    const auto image = engine::Texture2D::DecodePNG(std::span<const std::uint8_t>(data, size), error);
    if (!image) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (image->width() <= 0 || image->height() <= 0) __builtin_trap();
    (void)image->GetPixel(image->width() - 1, image->height() - 1);
    return 0;
}
