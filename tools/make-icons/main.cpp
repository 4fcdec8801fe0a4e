// make-icons: draws the page's app icons and favicon from the game's look — the grey track on the
// grass, a drawn V in the stroke's white, the blue crowd running under it — into a folder.
//
//   build/bin/make-icons web/page
//
// writes icons/icon-192.png, icons/icon-512.png (rounded squares, for launchers that show an icon
// as it is), icons/icon-maskable-512.png (full-bleed, the V and the crowd inside the middle 80 %,
// for launchers that cut their own shape) and favicon.ico (32 px). Nothing is downloaded; running
// it again writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <engine/render/Texture2D.h>

namespace {

// The game's colours, as the gameplay screenshot shows them.
const glm::vec3 kGrass{0x4a / 255.0f, 0x93 / 255.0f, 0x46 / 255.0f};
const glm::vec3 kTrack{0x83 / 255.0f, 0x88 / 255.0f, 0x92 / 255.0f};
const glm::vec3 kStroke{1.0f, 1.0f, 1.0f};
const glm::vec3 kCrowd{0x2d / 255.0f, 0x77 / 255.0f, 0xd6 / 255.0f};
const glm::vec3 kSkin{0xe6 / 255.0f, 0xbe / 255.0f, 0x98 / 255.0f};

constexpr int kSubsamples = 4;  // per side: 16 samples a pixel smooth every edge

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

struct Style {
    bool maskable;  // full bleed, figures inside the safe zone
};

// The colour and coverage at a point of the unit square (x right, y down); alpha 0 outside the
// rounded square of a plain icon.
glm::vec4 Sample(glm::vec2 p, const Style& style) {
    if (!style.maskable) {
        const float radius = 0.2f;
        const glm::vec2 inner = glm::clamp(p, glm::vec2(radius), glm::vec2(1.0f - radius));
        if (glm::length(p - inner) > radius) return glm::vec4(0.0f);
    }
    glm::vec3 colour = kGrass;
    // The track, narrowing into the distance.
    const float halfWidth = 0.10f + 0.32f * p.y;
    if (std::abs(p.x - 0.5f) < halfWidth) colour = kTrack;
    // The figures, shrunk about the centre for a maskable icon.
    const float scale = style.maskable ? 0.8f : 1.0f;
    const glm::vec2 q = (p - glm::vec2(0.5f)) / scale + glm::vec2(0.5f);
    // The crowd: a row of runners, blue bodies and skin-coloured heads.
    for (int i = 0; i < 5; ++i) {
        const float x = 0.34f + 0.08f * static_cast<float>(i);
        const float y = 0.86f - 0.025f * static_cast<float>(i % 2);
        if (glm::length(q - glm::vec2(x, y)) < 0.036f) colour = kCrowd;
        if (glm::length(q - glm::vec2(x, y - 0.052f)) < 0.022f) colour = kSkin;
    }
    // The V, drawn as the player's stroke: one thick line with round ends.
    const glm::vec2 a{0.28f, 0.22f}, b{0.50f, 0.66f}, c{0.72f, 0.22f};
    if (std::min(SegmentDistance(q, a, b), SegmentDistance(q, b, c)) < 0.075f) colour = kStroke;
    return glm::vec4(colour, 1.0f);
}

engine::Texture2D Draw(int size, const Style& style) {
    engine::Texture2D image(size, size);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec3 premultiplied(0.0f);
            float coverage = 0.0f;
            for (int sy = 0; sy < kSubsamples; ++sy)
                for (int sx = 0; sx < kSubsamples; ++sx) {
                    const glm::vec2 p((x + (sx + 0.5f) / kSubsamples) / size,
                                      (y + (sy + 0.5f) / kSubsamples) / size);
                    const glm::vec4 s = Sample(p, style);
                    premultiplied += glm::vec3(s) * s.a;
                    coverage += s.a;
                }
            const float n = kSubsamples * kSubsamples;
            const glm::vec3 colour = coverage > 0.0f ? premultiplied / coverage : glm::vec3(0.0f);
            const auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            // The texture's rows run bottom-up, as the GL's do.
            pixels[static_cast<std::size_t>((size - 1 - y) * size + x)] =
                engine::Color32{byte(colour.r), byte(colour.g), byte(colour.b), byte(coverage / n)};
        }
    }
    image.SetPixels32(pixels);
    return image;
}

bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::cerr << "make-icons: cannot write " << file.string() << '\n';
    return static_cast<bool>(out);
}

// An .ico file holding one PNG image, which every current browser reads.
std::vector<std::uint8_t> IcoOf(const std::vector<std::uint8_t>& png, int size) {
    std::vector<std::uint8_t> ico = {0, 0, 1, 0, 1, 0};  // reserved, type icon, one image
    const auto put16 = [&ico](unsigned v) { ico.insert(ico.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
    const auto put32 = [&put16](unsigned v) { put16(v & 0xffff), put16(v >> 16); };
    ico.push_back(static_cast<std::uint8_t>(size));  // width, height (0 would mean 256)
    ico.push_back(static_cast<std::uint8_t>(size));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    put16(1);   // colour planes
    put16(32);  // bits a pixel
    put32(static_cast<unsigned>(png.size()));
    put32(22);  // the image follows this 6 + 16 byte header
    ico.insert(ico.end(), png.begin(), png.end());
    return ico;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-icons FOLDER (writes FOLDER/icons/*.png and FOLDER/favicon.ico)\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder / "icons", ec);
    bool ok = Write(folder / "icons/icon-192.png", Draw(192, {false}).EncodePNG());
    ok = Write(folder / "icons/icon-512.png", Draw(512, {false}).EncodePNG()) && ok;
    ok = Write(folder / "icons/icon-maskable-512.png", Draw(512, {true}).EncodePNG()) && ok;
    ok = Write(folder / "favicon.ico", IcoOf(Draw(32, {false}).EncodePNG(), 32)) && ok;
    return ok ? 0 : 1;
}
