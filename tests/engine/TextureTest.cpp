/*
 * Checks how Texture2D stores, copies, saves and loads its pixels, and how RenderTexture serves as
 * the active or a temporary target. Floats become bytes on writing, and rows run from the bottom
 * up in memory but from the top down in a PNG file. Failures are reported in three ways: bad sizes
 * and blocks throw, file operations return a false value and fill an error string, and ReadPixels
 * writes to the console. The file tests work in a TempFolder, mostly with the image from Numbered
 * or its encoded bytes.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <stb/stb_image.h>

#include "TestTempPath.h"
#include "engine/core/Console.h"
#include "engine/render/RenderTexture.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Color32;
using engine::RenderTexture;
using engine::Texture2D;

// Owns a folder for the length of one test: it exists once the object is made and goes with all
// its contents when the object leaves scope, also when an ASSERT ends the test early.
class TempFolder {
public:
    TempFolder() : path_(TestTempPath("glyph-texture-")) { fs::create_directories(path_); }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read straight away. Binary mode and the string's own length keep zero bytes and
    // line ends as they are.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A 3 x 2 image whose every pixel is different, so any mix-up of rows or columns shows.
Texture2D Numbered() {
    Texture2D image(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetPixel(x, y, Color((x * 2 + y * 6 + 1) / 255.0f, x / 2.0f, y, 0.5f));
    image.Apply();
    return image;
}

}  // namespace

TEST(TextureTest, FloatChannelsRoundToTheNearestStepAndClamp) {
    struct Case {
        float in;
        std::uint8_t stored;
    };
    // A channel is scaled by 255 and rounded: 0.5 gives 127.5 and is stored as 128, while 0.49 of
    // a step falls to 0. Values outside 0 to 1 are clamped, and NaN, which compares false with
    // everything, must come out as 0.
    const Case cases[] = {{0.0f, 0},           {1.0f, 255}, {0.5f, 128}, {0.501f / 255.0f, 1},
                          {0.49f / 255.0f, 0}, {-3.0f, 0},  {7.0f, 255}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        Texture2D image(1, 1);
        image.SetPixel(0, 0, Color(c.in, 0, 0, 1));
        EXPECT_EQ(image.GetPixel32(0, 0).r, c.stored) << "channel " << c.in;
        // Reading gives the stored step and not the number written: 0.5 comes back as 128 / 255,
        // about 0.502.
        EXPECT_EQ(image.GetPixel(0, 0).r, c.stored / 255.0f);
    }
}

TEST(TextureTest, NewImagesAreTransparentBlackAndImpossibleSizesThrow) {
    const Texture2D image(4, 3);
    for (const Color& c : image.GetPixels())
        EXPECT_EQ(c, Color::Clear());
    EXPECT_EQ(image.GetPixels().size(), 12u);
    // Each side has to be checked by itself before the two are multiplied: -2147483647 x 3 does
    // not fit in an int.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {-2147483647, 3}, {engine::Texture::kMaxSize + 1, 1}})
        EXPECT_THROW(Texture2D(w, h), std::invalid_argument) << w << " x " << h;
    Texture2D resized(2, 2);
    resized.SetPixel(1, 1, Color::White());
    resized.Reinitialize(5, 1);
    EXPECT_EQ(resized.width(), 5);
    EXPECT_EQ(resized.GetPixel(1, 0), Color::Clear());
}

TEST(TextureTest, PixelBlocksRunRowByRowFromTheBottom) {
    Texture2D image = Numbered();
    const std::vector<Color> all = image.GetPixels();
    EXPECT_EQ(all[1 * 3 + 2], image.GetPixel(2, 1)) << "element y * width + x";
    // The arguments are x, y, width and height: one row of two pixels, starting at (1, 1).
    const std::vector<Color> block = image.GetPixels(1, 1, 2, 1);
    ASSERT_EQ(block.size(), 2u);
    EXPECT_EQ(block[0], image.GetPixel(1, 1));
    EXPECT_EQ(block[1], image.GetPixel(2, 1));

    Texture2D copy(3, 2);
    copy.SetPixels(all);
    EXPECT_EQ(copy.GetPixels32(), image.GetPixels32());
    // A block one wide and two high is filled upward, so red lands at (0, 0) and green at (0, 1).
    copy.SetPixels(0, 0, 1, 2, std::vector<Color>{Color::Red(), Color::Green()});
    EXPECT_EQ(copy.GetPixel(0, 1), Color::Green());

    // The block would end at 2 + 2 = 4 in an image 3 wide. Blocks throw where single pixels,
    // below, are ignored or clamped.
    EXPECT_THROW(image.GetPixels(2, 0, 2, 1), std::out_of_range);
    EXPECT_THROW(image.GetPixels(-1, 0, 1, 1), std::out_of_range);
    EXPECT_THROW(copy.SetPixels(std::vector<Color>(5)), std::invalid_argument);
    image.SetPixel(3, 0, Color::White());  // outside: ignored
    // x = -4 becomes 0 and y = 9 becomes 1, the top row.
    EXPECT_EQ(image.GetPixel(-4, 9), image.GetPixel(0, 1)) << "reads clamp to the edge";
}

TEST(TextureTest, ApplyDeclaresAChange) {
    Texture2D image(2, 2);
    const auto before = image.version();
    image.SetPixel(0, 0, Color::White());
    // Writing pixels leaves the version alone; only Apply moves it on. Code that compares versions
    // therefore sees no change until Apply is called.
    EXPECT_EQ(image.version(), before);
    image.Apply();
    EXPECT_EQ(image.version(), before + 1);
}

TEST(TextureTest, PngFilesHoldTheTopRowFirstAndRoundTripExactly) {
    TempFolder folder;
    const Texture2D image = Numbered();
    const fs::path file = folder.path() / "numbered.png";
    std::string error;
    ASSERT_TRUE(image.SavePNG(file, error)) << error;
    // A finished save must leave no partial file beside the real one.
    EXPECT_FALSE(fs::exists(folder.path() / "numbered.png.part"));

    // Read it as any other program would: the first row in the file is our top row (y = 1).
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image return four bytes per pixel whatever the file holds,
    // which the offsets below rely on.
    stbi_uc* raw = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(raw[0], image.GetPixel32(0, 1).r);
    // The second row in the file starts after 3 pixels of 4 bytes, at byte 12, and is the image's
    // bottom row, y = 0.
    EXPECT_EQ(raw[3 * 4], image.GetPixel32(0, 0).r);
    stbi_image_free(raw);

    auto loaded = Texture2D::LoadPNG(file, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->GetPixels32(), image.GetPixels32());
    // The name is the file name without its extension.
    EXPECT_EQ(loaded->name(), "numbered");
}

// Reads a PNG length field, highest byte first: 00 00 01 02 gives 258. The cast keeps bytes from
// 0x80 up from being sign-extended, and four bytes must exist from the given position.
std::size_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::size_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(TextureTest, UnusablePngFilesReportTheFileAndTheReason) {
    TempFolder folder;
    // One valid file as a string, so that the broken ones can be cut and joined from it with
    // substr.
    const std::string png = [] {
        const std::vector<std::uint8_t> bytes = Numbered().EncodePNG();
        return std::string(bytes.begin(), bytes.end());
    }();
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The signature takes 8 bytes and the header chunk 25, so the next chunk's length is at bytes
    // 33 to 36. A chunk is its data plus 12 bytes for length, type and checksum, so 33 + 12 +
    // length is where the image data chunk ends. These offsets hold only while EncodePNG writes
    // that chunk directly after the header.
    const Case cases[] = {
        {"empty.png", "", "not a PNG file"},
        {"text.png", "just some text, not an image", "not a PNG file"},
        {"cut.png", png.substr(0, png.size() / 2), "damaged PNG file"},
        {"bad-header.png", png.substr(0, 8) + std::string(40, '\x7f'), "damaged PNG file"},
        // The image data chunk (after the signature and the 25 bytes of the header chunk) claims
        // 2 GB: refused before anything is allocated for it.
        {"huge-chunk.png", png.substr(0, 33) + "\x7f\xff\xff\xff" + png.substr(37),
         "damaged PNG file (a chunk claims 2147483647 bytes"},
        // After the image data a chunk header is cut short: its length was read beyond the file.
        {"cut-chunk-header.png", png.substr(0, 33 + 12 + BigEndian32(png, 33)) + "\x7f\xff\xff\xffID",
         "damaged PNG file (the file ends inside a chunk)"},
    };
    for (const Case& c : cases) {
        const fs::path file = folder.path() / c.name;
        WriteBytes(file, c.bytes);
        std::string error;
        EXPECT_FALSE(Texture2D::LoadPNG(file, error)) << c.name;
        // Only the start is compared, since further detail may follow the reason.
        EXPECT_TRUE(error.starts_with(file.string() + ": " + c.reason)) << error;
    }
    std::string error;
    EXPECT_FALSE(Texture2D::LoadPNG(folder.path() / "missing.png", error));
    EXPECT_EQ(error, (folder.path() / "missing.png").string() + ": no such file");
    EXPECT_FALSE(Numbered().SavePNG(folder.path() / "no-such-folder" / "x.png", error));
    EXPECT_TRUE(error.find("cannot write there") != std::string::npos) << error;
}

TEST(TextureTest, ReadPixelsCopiesFromTheActiveTarget) {
    RenderTexture target(4, 4);
    target.Clear(Color::Red());
    Texture2D image(4, 4);
    RenderTexture::active = &target;
    image.ReadPixels({0, 0, 4, 4}, 0, 0);
    EXPECT_EQ(image.GetPixel(3, 3), Color::Red());

    // A block reaching past the target keeps the part inside and says so.
    target.Clear(Color::Green());
    // Capturing starts here, so the single line expected below comes from the read that follows.
    engine::ConsoleCapture console;
    Texture2D small(2, 2);
    // The block covers 3 to 5 on both axes of a target 4 wide and high. Only its pixel (3, 3)
    // exists and lands at (0, 0); the other three stay clear.
    small.ReadPixels({3, 3, 2, 2}, 0, 0);
    EXPECT_EQ(small.GetPixel(0, 0), Color::Green());
    EXPECT_EQ(small.GetPixel(1, 1), Color::Clear());
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].level, engine::LogLevel::Warning);

    // With no active target a read logs an error and leaves the image as it was.
    RenderTexture::active = nullptr;
    small.ReadPixels({0, 0, 2, 2}, 0, 0);
    EXPECT_EQ(console.lines().back().level, engine::LogLevel::Error);
    EXPECT_EQ(small.GetPixel(1, 1), Color::Clear());
}

TEST(TextureTest, ActiveTargetReadsEmptyOnceDestroyed) {
    {
        RenderTexture target(2, 2);
        RenderTexture::active = &target;
        EXPECT_TRUE(RenderTexture::active);
    }
    // Nothing resets active by hand: the end of the target alone must empty it, so no later read
    // can reach a destroyed one.
    EXPECT_FALSE(RenderTexture::active);
}

TEST(TextureTest, TemporaryTargetsAreClearedAndReused) {
    RenderTexture* first = RenderTexture::GetTemporary(8, 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 8);
    // Painted white so that the check after reuse proves the target was cleared in between.
    first->Clear(Color::White());
    RenderTexture* other = RenderTexture::GetTemporary(8, 4);
    EXPECT_NE(other, first) << "one lent out is not lent again";
    RenderTexture::ReleaseTemporary(first);
    // The other target of this size is still lent out, so the one just released must come back.
    RenderTexture* again = RenderTexture::GetTemporary(8, 4);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetPixel(7, 3), Color::Clear());
    RenderTexture::ReleaseTemporary(again);
    RenderTexture::ReleaseTemporary(other);
    RenderTexture::ReleaseTemporary(other);  // twice: ignored
    EXPECT_THROW(RenderTexture::GetTemporary(0, 4), std::invalid_argument);
}
