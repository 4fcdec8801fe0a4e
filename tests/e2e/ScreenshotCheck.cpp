// screenshot-check SHOT.png RECORDING RRGGBB: whether a screenshot taken while a recorded stroke
// was still on screen shows it. Every pointer position of the recording must have the stroke's
// colour, and most of the screen must not (a window that drew nothing but that colour, or nothing
// at all, fails). Prints one line; exit code 0 when the screenshot passes, 1 when it does not, 2 for
// bad arguments.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <engine/input/InputRecording.h>
#include <engine/render/Texture2D.h>

namespace {

constexpr int kTolerance = 24;  // the stroke's smoothed edge

std::optional<engine::Color32> ParseColour(const std::string& hex) {
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    const unsigned long value = std::stoul(hex, nullptr, 16);
    return engine::Color32{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                           static_cast<std::uint8_t>(value), 255};
}

bool Near(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

int Fail(const std::string& why) {
    std::cout << "screenshot-check: " << why << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: screenshot-check SHOT.png RECORDING RRGGBB\n";
        return 2;
    }
    const std::optional<engine::Color32> ink = ParseColour(argv[3]);
    if (!ink) {
        std::cerr << "screenshot-check: '" << argv[3] << "' is not a colour as RRGGBB\n";
        return 2;
    }
    std::string error;
    const std::optional<engine::InputRecording> recording = engine::InputRecording::Load(argv[2], error);
    if (!recording) {
        std::cerr << "screenshot-check: " << error << '\n';
        return 2;
    }
    const std::unique_ptr<engine::Texture2D> shot = engine::Texture2D::LoadPNG(argv[1], error);
    if (!shot) return Fail(error);

    int onPath = 0;
    for (const engine::InputEvent& e : recording->events()) {
        if (e.kind != engine::InputEvent::Kind::Down && e.kind != engine::InputEvent::Kind::Move &&
            e.kind != engine::InputEvent::Kind::Up)
            continue;
        const engine::Color32 seen =
            shot->GetPixel32(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
        if (!Near(seen, *ink))
            return Fail(std::string(argv[1]) + ": no stroke at (" +
                        std::to_string(static_cast<int>(e.position.x)) + ", " +
                        std::to_string(static_cast<int>(e.position.y)) + ") from " + argv[2] + ":" +
                        std::to_string(e.line) + ", colour (" + std::to_string(seen.r) + ", " +
                        std::to_string(seen.g) + ", " + std::to_string(seen.b) + ")");
        ++onPath;
    }
    if (onPath == 0) return Fail(std::string(argv[2]) + " has no pointer positions");

    long inked = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x)
            inked += Near(shot->GetPixel32(x, y), *ink);
    const long all = static_cast<long>(shot->width()) * shot->height();
    if (inked * 2 > all)
        return Fail(std::string(argv[1]) + ": " + std::to_string(inked) + " of " + std::to_string(all) +
                    " pixels have the stroke's colour; the window drew little else");
    std::cout << "screenshot-check: ok (" << shot->width() << " x " << shot->height() << ", " << onPath
              << " stroke points, " << (100 * inked / all) << " % of the screen in the stroke's colour)\n";
    return 0;
}
