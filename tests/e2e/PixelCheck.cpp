// pixel-check: whether a screenshot has the expected colour at a point.
//
//   pixel-check shot.png X Y rrggbb [tolerance]
//
// X and Y are screen pixels from the bottom-left, as in the replay files. Exits 0 when every
// channel is within the tolerance (default 12), 1 (saying what it found) otherwise, 2 on bad input.
#include <cstdlib>
#include <iostream>
#include <string>

#include <engine/render/Texture2D.h>

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::cerr << "usage: pixel-check FILE X Y RRGGBB [TOLERANCE]\n";
        return 2;
    }
    std::string error;
    const auto image = engine::Texture2D::LoadPNG(argv[1], error);
    if (!image) {
        std::cerr << "pixel-check: " << error << '\n';
        return 2;
    }
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const long rgb = std::strtol(argv[4], nullptr, 16);
    const int tolerance = argc == 6 ? std::atoi(argv[5]) : 12;
    if (x < 0 || y < 0 || x >= image->width() || y >= image->height()) {
        std::cerr << "pixel-check: (" << x << ", " << y << ") is outside the image\n";
        return 2;
    }
    const engine::Color32 c = image->GetPixels32()[static_cast<std::size_t>(y * image->width() + x)];
    const int want[3] = {int(rgb >> 16 & 255), int(rgb >> 8 & 255), int(rgb & 255)};
    const int got[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(want[i] - got[i]) > tolerance) {
            std::cout << "at (" << x << ", " << y << ") found (" << got[0] << ", " << got[1] << ", " << got[2]
                      << "), expected " << argv[4] << '\n';
            return 1;
        }
    return 0;
}
