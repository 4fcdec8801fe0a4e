/*
 * Checks that Graphics::Blit gives each target pixel the mean of the source area it covers, for
 * shrinking and enlarging alike and for each channel on its own. Small images with results worked
 * out by hand come first, then a pseudo-random image is compared with AreaMean, a slow but direct
 * reference. Images are stored with the bottom row first while the tables are written top row
 * first, so Grey turns the rows over on the way in and RedRowsTopFirst turns them back on the way
 * out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::Color32;
using engine::Graphics;
using engine::RenderTexture;
using engine::Texture2D;

// A grey-level image from rows given top first, as they read on the page.
Texture2D Grey(int width, std::vector<std::vector<int>> rowsTopFirst) {
    // The height is the number of rows given. Each row needs at least width values from 0 to 255:
    // they are indexed without a check and narrowed to a byte.
    const int height = static_cast<int>(rowsTopFirst.size());
    Texture2D image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Row 0 in memory is the bottom one. With two rows, y = 0 reads rowsTopFirst[1] and y
            // = 1 reads rowsTopFirst[0].
            const auto v = static_cast<std::uint8_t>(rowsTopFirst[height - 1 - y][x]);
            image.rawData()[(y * width + x) * 4 + 0] = v;
            image.rawData()[(y * width + x) * 4 + 1] = v;
            image.rawData()[(y * width + x) * 4 + 2] = v;
            image.rawData()[(y * width + x) * 4 + 3] = 255;
        }
    return image;
}

// Red alone is enough because Grey writes the same value to red, green and blue.
std::vector<std::vector<int>> RedRowsTopFirst(const RenderTexture& t) {
    std::vector<std::vector<int>> rows;
    for (int y = t.height() - 1; y >= 0; --y) {
        rows.emplace_back();
        for (int x = 0; x < t.width(); ++x)
            rows.back().push_back(t.GetPixel32(x, y).r);
    }
    return rows;
}

// The mean of the source area each target pixel covers, in doubles, straight from the definition.
double AreaMean(const Texture2D& source, int tw, int th, int tx, int ty, int channel) {
    // Source pixels per target pixel along each axis, for example 3 / 2 = 1.5. Below 1 the image
    // is being enlarged.
    const double sx = static_cast<double>(source.width()) / tw,
                 sy = static_cast<double>(source.height()) / th;
    double sum = 0.0;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            // Length shared by the source pixel and the target pixel's span: the smaller right end
            // minus the larger left end, or 0 if they do not meet. From 3 wide to 2, target pixel
            // 0 spans 0 to 1.5 and source pixel 1 spans 1 to 2, so they share 0.5.
            const double ox = std::max(0.0, std::min(x + 1.0, (tx + 1) * sx) - std::max<double>(x, tx * sx));
            const double oy = std::max(0.0, std::min(y + 1.0, (ty + 1) * sy) - std::max<double>(y, ty * sy));
            sum += ox * oy * source.rawData()[(y * source.width() + x) * 4 + channel];
        }
    // The weights add up to the area of one target pixel, sx * sy, so dividing by it turns the sum
    // into a mean.
    return sum / (sx * sy);
}

}  // namespace

TEST(TextureBlitTest, AreaAveragesExactly) {
    struct Case {
        const char* what;
        int sourceWidth;
        std::vector<std::vector<int>> source;  // top row first
        int targetWidth, targetHeight;
        std::vector<std::vector<int>> expected;
    };
    // In the first case the upper left block gives (0 + 40 + 80 + 120) / 4 = 60, and the lower
    // right one 1 / 4, which rounds to 0. In the 3x3 cases a target pixel covers 1.5 x 1.5 = 2.25
    // source pixels: a corner of 90 gives 90 / 2.25 = 40, and a centre of 225 gives 225 x 0.25 /
    // 2.25 = 25. The last case is 2 / 4 = 0.5, which rounds up to 1.
    const Case cases[] = {
        {"4x4 to 2x2: each target pixel the mean of a 2 x 2 block",
         4,
         {{0, 40, 100, 100}, {80, 120, 100, 100}, {255, 255, 0, 0}, {255, 255, 0, 1}},
         2,
         2,
         {{60, 100}, {255, 0}}},
        // 1.5 source pixels per target pixel: full, half / half, full; corners weigh 1, edges 1/2, centre
        // 1/4.
        {"3x3 to 2x2: fractional coverage", 3, {{90, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 2, 2, {{40, 0}, {0, 0}}},
        {"3x3 to 2x2: the shared centre pixel counts a quarter in each",
         3,
         {{0, 0, 0}, {0, 225, 0}, {0, 0, 0}},
         2,
         2,
         {{25, 25}, {25, 25}}},
        {"3x1 to 2x1: the middle pixel split between both", 3, {{30, 60, 90}}, 2, 1, {{40, 80}}},
        {"2x1 to 4x1: up-scaling repeats each pixel over the area it covers",
         2,
         {{10, 20}},
         4,
         1,
         {{10, 10, 20, 20}}},
        {"2x1 to 3x1: the middle target pixel straddles both", 2, {{0, 90}}, 3, 1, {{0, 45, 90}}},
        {"4x1 to 1x1: rounding to the nearest step", 4, {{0, 0, 0, 2}}, 1, 1, {{1}}},
    };
    for (const Case& c : cases) {
        const Texture2D source = Grey(c.sourceWidth, c.source);
        RenderTexture target(c.targetWidth, c.targetHeight);
        Graphics::Blit(source, target);
        EXPECT_EQ(RedRowsTopFirst(target), c.expected) << c.what;
    }
}

TEST(TextureBlitTest, AgreesWithTheDefinitionOnAwkwardRatios) {
    Texture2D source(37, 23);
    // A fixed start value makes the image the same on every run. The unsigned arithmetic wraps by
    // definition, and the top byte is taken because the low bits of such a generator repeat after
    // short periods.
    std::uint32_t state = 7;
    for (std::uint8_t& byte : source.rawData()) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    // The sizes mix ratios that are not whole (37 / 5 = 7.4), an axis left at its own size,
    // enlarging in both directions and a single pixel that averages everything.
    for (auto [tw, th] : {std::pair{5, 3}, {11, 23}, {37, 7}, {50, 40}, {1, 1}}) {
        RenderTexture target(tw, th);
        Graphics::Blit(source, target);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                for (int channel = 0; channel < 4; ++channel) {
                    const double mean = AreaMean(source, tw, th, x, y, channel);
                    const int got = target.rawData()[(y * tw + x) * 4 + channel];
                    // Correct rounding is off by at most half a step. The tiny extra allows for
                    // error in the doubles of the reference.
                    ASSERT_LE(std::abs(got - mean), 0.5 + 1e-9)
                        << tw << " x " << th << " at (" << x << ", " << y << ") channel " << channel;
                }
    }
}

TEST(TextureBlitTest, UniformColourStaysUniformAndAlphaIsAveragedOnItsOwn) {
    Texture2D source(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            source.SetPixel(x, y, engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    RenderTexture target(3, 4);
    Graphics::Blit(source, target);
    // Neither 7 / 3 nor 5 / 4 is whole, so edge pixels get fractional weights. Exact equality
    // holds only if the weights under each target pixel add up to the full area.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(target.GetPixel32(x, y), source.GetPixel32(0, 0));

    // Many rows into one: more than a 16-bit partial sum of bytes can hold.
    Texture2D tall(2, 600);
    // A column of 600 bytes of 255 adds up to 153000, well beyond 65535.
    for (std::uint8_t& byte : tall.rawData())
        byte = 255;
    RenderTexture dot(1, 1);
    Graphics::Blit(tall, dot);
    EXPECT_EQ(dot.GetPixel32(0, 0), (Color32{255, 255, 255, 255}));

    // Opaque white beside transparent black: colour and alpha both halve, unweighted by alpha.
    Texture2D edge(2, 1);
    // The other pixel keeps the transparent black of a new image. Each channel then averages to
    // 127.5, which rounds up to 128.
    edge.SetPixel(0, 0, engine::Color::White());
    RenderTexture one(1, 1);
    Graphics::Blit(edge, one);
    EXPECT_EQ(one.GetPixel32(0, 0), (Color32{128, 128, 128, 128}));
}
