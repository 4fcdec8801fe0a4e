/*
 * Exercises what the engine does when a file cannot be used: wrong kind of thing at the path, no
 * permission, too large, or damaged. Each test makes its own temporary Folder, fills it through
 * Write, and passes the paths on. The asset loaders report the path, a colon and the reason, while
 * FileReader called directly gives the bare reason. Refusals are paired with inputs that must
 * succeed, so a check that turned everything away would also fail.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioMixer.h>
#include <engine/data/FileReader.h>
#include <engine/input/InputRecording.h>
#include <engine/render/Texture2D.h>
#include <engine/text/Font.h>

#include "../TestTempPath.h"

namespace fs = std::filesystem;
using engine::FileReader;

namespace {

// A scratch directory that lives exactly as long as this object, so a test that stops early at an
// ASSERT still cleans up.
struct Folder {
    fs::path path = TestTempPath("glyph-reader-");
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        // Only one test creates locked.wav. In the others this call fails, and passing ec keeps
        // the failure from being thrown out of a destructor.
        fs::permissions(path / "locked.wav", fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};

void Write(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next reader sees every byte.
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

// Whatever stands where a file should be, each loader says what it found as that asset's error,
// and none of them throws.
TEST(FileReaderTest, EveryLoaderNamesWhatStandsWhereItsFileShouldBe) {
    Folder folder;
    fs::create_directories(folder.path / "click.wav");
    Write(folder.path / "locked.wav", "RIFF");
    fs::permissions(folder.path / "locked.wav", fs::perms::none);
    // Permission bits do not stop root, for whom locked.wav would open, so that case is added only
    // for other users.
    const bool rootReadsAnything = ::geteuid() == 0;
    struct Case {
        fs::path file;
        std::string reason;
    };
    std::vector<Case> cases = {
        {folder.path / "click.wav", "is a folder, not a file"},
        {folder.path / "missing.wav", "no such file"},
    };
    // This device never reports an end, so a loader has to look at the kind of file before trying
    // to read it whole.
    if (fs::exists("/dev/zero")) cases.push_back({"/dev/zero", "is a device or pipe, not a file"});
    if (!rootReadsAnything)
        cases.push_back({folder.path / "locked.wav", "cannot be opened (Permission denied)"});
    for (const Case& c : cases) {
        const std::string expected = c.file.string() + ": " + c.reason;
        std::string error;
        EXPECT_FALSE(engine::AudioClip::LoadWav(c.file, error));
        EXPECT_EQ(error, expected);
        EXPECT_FALSE(engine::AudioMixer::LoadDescription(c.file, error));
        EXPECT_EQ(error, expected);
        EXPECT_FALSE(engine::Texture2D::LoadPNG(c.file, error));
        EXPECT_EQ(error, expected);
        EXPECT_FALSE(engine::InputRecording::Load(c.file.string(), error));
        EXPECT_EQ(error, expected);
        EXPECT_FALSE(engine::Font::Load(c.file.string(), error));
        EXPECT_EQ(error, expected);
    }
}

TEST(FileReaderTest, AFileBeyondTheLimitIsRefusedWithItsSize) {
    Folder folder;
    Write(folder.path / "big.json", std::string(5000, ' '));
    std::string why;
    EXPECT_FALSE(FileReader::ReadText(folder.path / "big.json", why, 4096));
    EXPECT_EQ(why, "is 5,000 bytes, more than the 4,096 bytes read for a file of this kind");
    // The limit is inclusive: 5000 bytes pass with a limit of 5000.
    const auto whole = FileReader::ReadBytes(folder.path / "big.json", why, 5000);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), 5000u);
    Write(folder.path / "empty", "");
    // An empty file is a success holding an empty string, so the result itself is tested before
    // its contents.
    const auto empty = FileReader::ReadText(folder.path / "empty", why);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

// A font cut short, or one whose tables point past its end, is refused before the rasteriser
// reads it; the whole font still loads and measures text.
TEST(FileReaderTest, ADamagedFontIsRefusedBeforeTheRasteriserReadsIt) {
    const std::string real = engine::Font::kRegularPath;
    std::ifstream in(real, std::ios::binary);
    // Has to come before the cases are built: withU32 writes to bytes 20 to 23, which an empty
    // string does not have.
    if (!in) GTEST_SKIP() << "DejaVu fonts are not installed";
    const std::string font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Folder folder;
    // Returns a copy of the font with four bytes replaced by v, highest byte first as TrueType
    // stores numbers: 0x7fffffff becomes 7f ff ff ff.
    auto withU32 = [&](std::size_t at, unsigned v) {
        std::string s = font;
        for (int i = 0; i < 4; ++i)
            s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
        return s;
    };
    // The first table record (its offset at byte 20) pointing far past the end.
    struct Case {
        const char* name;
        // The cuts fall in different layers. A font starts with a 12-byte header, so 11 bytes are
        // one too few; table records of 16 bytes follow, so 100 bytes end halfway through the
        // sixth.
        std::string bytes;
        // Only the beginning of the message after the path, because it is compared with
        // starts_with.
        const char* reason;
    } cases[] = {
        {"cut-3000.ttf", font.substr(0, 3000), "is cut off: its "},
        {"cut-11.ttf", font.substr(0, 11), "is too short for a font"},
        {"cut-directory.ttf", font.substr(0, 100), "is cut off inside its table directory"},
        {"far-table.ttf", withU32(20, 0x7fffffff), "is cut off: its \"FFTM\" table reaches past the end"},
        {"text.ttf", std::string(4000, 'a'), "is not a single TrueType face"},
    };
    for (const Case& c : cases) {
        const fs::path file = folder.path / c.name;
        Write(file, c.bytes);
        std::string error;
        EXPECT_FALSE(engine::Font::Load(file.string(), error)) << c.name;
        EXPECT_TRUE(error.starts_with(file.string() + ": " + c.reason)) << error;
    }
    std::string error;
    const auto whole = engine::Font::Load(real, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_GT(whole->Advance(whole->GlyphIndex(U'V'), 10.0f), 1.0f);
}
