/*
 * Pins down the image operations that prepare a drawing for recognition: finding and cropping the
 * drawn area, padding it, scaling it, turning it black and white, and storing it as PNG. The tests
 * build small images with known pixels and compare sizes, corners or whole buffers, with y counted
 * from the bottom. The fused ExpandAndResize is checked against the separate crop, expand and
 * resize calls, so a change to one of those must be matched in the fused path. The PNG test
 * changes static settings and puts them back before it ends.
 */
#include <filesystem>
#include <random>
#include <stdexcept>

#include <engine/data/Paths.h>
#include <engine/render/RenderTexture.h>

#include "DrawFixture.h"
#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"

namespace {

using namespace drawing_tests;
using engine::Color;
using engine::RectInt;
using GAME::Scripts::Draw::Drawing::DrawUtils;

class DrawUtilsTest : public DrawTest {};

// The examples of the padding arithmetic, with the factor the matrix recognizer computes for
// 7-cell templates (1 / 5 * 7 in single precision, a hair above 1.4).
TEST_F(DrawUtilsTest, ExpandTextureCentresTheSourceWithTheOddColumnAndRowToTheRightAndTop) {
    const float sevenFifths = 1.0f / 5.0f * 7.0f;
    // Sizes are truncated and the offset is half the added size, rounded down. For 37 the expanded
    // size is 37 * 1.4 = 51.8, cut to 51, and the offset is (51 - 37) / 2 = 7. For 11 doubled to
    // 22 the offset is 5, which leaves 6 on the right and top.
    struct Case {
        int w, h;
        float multiplier;
        int expandedW, expandedH, offsetX, offsetY;
    };
    const Case cases[] = {
        {10, 10, 2.0f, 20, 20, 5, 5},
        {11, 11, 2.0f, 22, 22, 5, 5},
        {100, 50, sevenFifths, 140, 70, 20, 10},
        {37, 37, sevenFifths, 51, 51, 7, 7},
    };
    // Blue occurs nowhere in the source, which is red with one white corner, so counting blue
    // pixels counts the padding alone.
    const Color fill(0.0f, 0.0f, 1.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        engine::Texture2D& source = Image(c.w, c.h);
        Fill(source, 0, 0, c.w, c.h, Color::Red());
        Paint(source, {{0, 0}});  // marks the bottom-left corner

        const auto expanded = DrawUtils::ExpandTexture(source, c.multiplier, fill);
        ASSERT_EQ(expanded->width(), c.expandedW);
        ASSERT_EQ(expanded->height(), c.expandedH);
        EXPECT_EQ(expanded->GetPixel(c.offsetX, c.offsetY), Color::White());
        EXPECT_EQ(expanded->GetPixel(c.offsetX + c.w - 1, c.offsetY + c.h - 1), Color::Red());
        int filled = 0;
        for (int x = 0; x < c.expandedW; ++x)
            for (int y = 0; y < c.expandedH; ++y)
                filled += expanded->GetPixel(x, y) == fill;
        // Padding must be exactly the area outside the source: for 11 x 11 in 22 x 22 that is 484
        // - 121 = 363 pixels. A smaller count means gaps in the fill, a larger one that source
        // pixels were overwritten.
        EXPECT_EQ(filled, c.expandedW * c.expandedH - c.w * c.h);
    }
}

TEST_F(DrawUtilsTest, CropKeepsTheBoundingBoxOfPixelsAboveBlack) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::pair<int, int>, Color>> pixels;
        RectInt expected;
    };
    // Both end pixels belong to the box, so columns 10 to 29 give a width of 20 and rows 20 to 59
    // a height of 40. The last case shows that the colour channels decide and alpha does not.
    const Case cases[] = {
        {"one white pixel", {{{10, 20}, Color::White()}}, {10, 20, 1, 1}},
        {"two corners", {{{10, 20}, Color::White()}, {{29, 59}, Color::White()}}, {10, 20, 20, 40}},
        {"opaque black is background, transparent red is drawing",
         {{{5, 5}, Color::Black()}, {{70, 80}, Color(0.01f, 0.0f, 0.0f, 0.0f)}},
         {70, 80, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Texture2D& image = Image(100, 100);
        for (const auto& [at, color] : c.pixels)
            image.SetPixel(at.first, at.second, color);
        image.Apply();

        // Stops the test on a mismatch, because the corner checks below read the image at
        // positions taken from the expected area.
        ASSERT_EQ(DrawUtils::ActiveArea(image), c.expected);
        const auto cropped = DrawUtils::CropActiveArea(image);
        ASSERT_EQ(cropped->width(), c.expected.width);
        ASSERT_EQ(cropped->height(), c.expected.height);
        // Opposite corners together reveal a shifted or turned crop; in a crop of one pixel they
        // are the same pixel.
        EXPECT_EQ(cropped->GetPixel32(0, 0), image.GetPixel32(c.expected.x, c.expected.y));
        EXPECT_EQ(
            cropped->GetPixel32(c.expected.width - 1, c.expected.height - 1),
            image.GetPixel32(c.expected.x + c.expected.width - 1, c.expected.y + c.expected.height - 1));
    }
}

// ActiveArea reports an empty drawing as a missing value, while CropActiveArea throws. A caller
// that may receive a blank image has to ask for the area first.
TEST_F(DrawUtilsTest, AnImageWithoutDrawingHasNoAreaToCrop) {
    engine::Texture2D& image = Image(64, 64);
    Fill(image, 0, 0, 64, 64, Color::Black());
    EXPECT_FALSE(DrawUtils::ActiveArea(image).has_value());
    EXPECT_THROW(DrawUtils::CropActiveArea(image), std::invalid_argument);
}

TEST_F(DrawUtilsTest, BlocksOutsideTheImageAndShrinkingMultipliersAreRefused) {
    engine::Texture2D& image = Image(8, 8);
    // The block starts inside, but 4 + 5 = 9 passes the width of 8, while its height 4 + 4 = 8
    // would just fit.
    EXPECT_THROW(DrawUtils::CropTexture(image, 4, 4, 5, 4), std::out_of_range);
    EXPECT_THROW(DrawUtils::CropTexture(image, -1, 0, 2, 2), std::out_of_range);
    // A multiplier below 1 would make the result smaller than the source it has to hold. Exactly 1
    // is accepted, as the fused cases below use it.
    EXPECT_THROW(DrawUtils::ExpandTexture(image, 0.9f, Color::Clear()), std::invalid_argument);
}

TEST_F(DrawUtilsTest, ResizeBlitOfOneColourGivesThatColourEverywhere) {
    engine::Texture2D& image = Image(50, 30);
    // An alpha below 1 makes the test notice a blit that blends or drops alpha instead of copying
    // it.
    const Color teal(0.2f, 0.6f, 0.6f, 0.8f);
    Fill(image, 0, 0, 50, 30, teal);
    const auto resized = DrawUtils::ResizeBlit(image, 7, 7);
    ASSERT_EQ(resized->width(), 7);
    ASSERT_EQ(resized->height(), 7);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            EXPECT_EQ(resized->GetPixel32(x, y), image.GetPixel32(0, 0));
    // The resize must not leave a render texture active, or later drawing and reading would go to
    // that target.
    EXPECT_FALSE(engine::RenderTexture::active);
}

// The recognizers normalise through the fused path; it must give exactly the pixels of the
// three operations it stands for, crops of one pixel and upscales included.
TEST_F(DrawUtilsTest, ExpandAndResizeEqualsCropExpandResize) {
    struct Case {
        RectInt area;
        float multiplierX, multiplierY;
        int newW, newH;
        Color fill;
    };
    const float sevenFifths = 1.0f / 5.0f * 7.0f;
    // The areas include a full-height strip, a single pixel that stays 1 x 1 after padding (1.4 is
    // cut to 1) and is then scaled up to 7 x 7, and one that ends at 455 + 57 = 512 and 430 + 82 =
    // 512, the image's far corner.
    const Case cases[] = {
        {{30, 40, 300, 200}, sevenFifths, sevenFifths, 7, 7, Color::Clear()},
        {{0, 0, 37, 512}, sevenFifths, sevenFifths, 7, 7, Color::Clear()},
        {{100, 100, 1, 1}, sevenFifths, sevenFifths, 7, 7, Color::Clear()},
        {{5, 7, 123, 77}, 2.0f, 2.0f, 32, 32, Color(0.3f, 0.1f, 0.9f, 0.5f)},
        {{200, 10, 13, 9}, 1.0f, 3.5f, 40, 20, Color::White()},
        {{455, 430, 57, 82}, sevenFifths, sevenFifths, 7, 7, Color::Clear()},  // up to the last byte
    };
    // The fixed seed gives the same bytes in each run, so a failing case can be repeated.
    std::mt19937 random(7);
    engine::Texture2D& capture = Image(512, 512);
    // Roughly one byte in four gets a random value and the rest stay 0, so the channels, alpha
    // included, vary independently.
    for (std::uint8_t& byte : capture.rawData())
        byte = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : 0);
    capture.Apply();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area.width) + " x " + std::to_string(c.area.height));
        const auto cropped = DrawUtils::CropTexture(capture, c.area.x, c.area.y, c.area.width, c.area.height);
        const auto expected = DrawUtils::ResizeBlit(
            *DrawUtils::ExpandTexture(*cropped, c.multiplierX, c.multiplierY, c.fill), c.newW, c.newH);
        const auto fused =
            DrawUtils::ExpandAndResize(capture, c.area, c.multiplierX, c.multiplierY, c.fill, c.newW, c.newH);
        ASSERT_EQ(fused->width(), c.newW);
        ASSERT_EQ(fused->height(), c.newH);
        // The three-iterator form does not check the second length, so it relies on both images
        // having the size newW x newH.
        EXPECT_TRUE(
            std::equal(fused->rawData().begin(), fused->rawData().end(), expected->rawData().begin()));
    }
}

TEST_F(DrawUtilsTest, BlackWhiteTurnsTheThresholdItselfBlackAndEverythingOpaque) {
    engine::Texture2D& image = Image(2, 1);
    image.SetPixel(0, 0, Color(0.5f, 0.5f, 0.5f, 0.2f));
    image.SetPixel(1, 0, Color(0.6f, 0.5f, 0.5f, 0.0f));
    image.Apply();
    // Taken from the stored pixel rather than from 0.5, so it is exactly the value BlackWhite
    // meets. Only a pixel strictly above the threshold turns white, and the alphas of 0.2 and 0
    // both come out opaque.
    const float thresh = DrawUtils::Grayscale(image.GetPixel(0, 0));
    const auto result = DrawUtils::BlackWhite(image, thresh);
    EXPECT_EQ(result->GetPixel(0, 0), Color::Black());
    EXPECT_EQ(result->GetPixel(1, 0), Color::White());
}

TEST_F(DrawUtilsTest, WritePngStoresOnlyInADevelopmentRunAndOnlyInsideTheDataFolder) {
    // The data folder and the development flag are static and outlive this test, so both are put
    // back below.
    engine::Paths::SetDataFolder(Scratch());
    engine::Texture2D& image = Image(4, 4);
    Paint(image, {{1, 1}});
    const auto stored = Scratch() / "_GAME/Datas/Draw/Dataset/Test/drawed42.png";

    DrawUtils::WritePNG(image, "drawed42", "/_GAME/Datas/Draw/Dataset/Test/");
    EXPECT_FALSE(std::filesystem::exists(stored)) << "the game itself never writes";

    DrawUtils::SetDevelopmentRun(true);
    DrawUtils::WritePNG(image, "drawed42", "/_GAME/Datas/Draw/Dataset/Test/");
    EXPECT_TRUE(std::filesystem::exists(stored));
    EXPECT_EQ(WarningCount(), 0u);
    // Both calls aim at the same place, the parent of the data folder: one climbs out through the
    // folder argument, the other through the file name. Each must be refused with its own warning.
    DrawUtils::WritePNG(image, "escape", "/a/../../");
    DrawUtils::WritePNG(image, "../escape", "/");
    DrawUtils::SetDevelopmentRun(false);
    engine::Paths::SetDataFolder({});

    EXPECT_EQ(WarningCount(), 2u);
    EXPECT_FALSE(std::filesystem::exists(Scratch().parent_path() / "escape.png"));
}

}  // namespace
