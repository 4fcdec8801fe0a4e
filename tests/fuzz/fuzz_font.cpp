// Font files: any bytes must load as a face that measures text or give an error, never read
// outside the file. The bytes go through a file, as a font reaches the game.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <engine/core/Console.h>
#include <engine/text/Font.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Console::SetTerminalEnabled(false), true);
    (void)quiet;
    static const std::string path = "/tmp/fuzz_font-" + std::to_string(::getpid()) + ".ttf";
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, out);
        std::fclose(out);
    } else {
        return 0;
    }
    std::string error;
    const auto font = engine::Font::Load(path, error);
    if (!font) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    float width = font->LineHeight(12.0f) + font->Ascent(12.0f) - font->Descent(12.0f);
    for (char32_t c : U"VIZOS ?\u00e9\u4e2d\U0001F600")
        width += font->Advance(font->GlyphIndex(c), 12.0f);
    (void)width;
    return 0;
}
