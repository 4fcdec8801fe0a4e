/*
 * Checks where the data and assets folders are looked up and how an asset name becomes a path
 * inside the assets folder. The results depend on state shared by the whole process: environment
 * variables and the two folder overrides. ScopedEnvironment changes a variable and puts it back at
 * the end of a scope, while the fixture clears both overrides after each test, so no test inherits
 * a setting from the one before.
 */
#include "engine/data/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace Paths = engine::Paths;

// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string before Set runs, because the pointer from getenv
        // may stop being valid once setenv or unsetenv is called. A variable that did not exist
        // leaves old_ empty, so the destructor unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnvironment() { Set(old_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // An empty path clears an override. TearDown also runs after a failed assertion, so a test
        // that stops early leaves nothing behind.
        Paths::SetDataFolder({});
        Paths::SetAssetsFolder({});
    }
};

struct DataFolderCase {
    std::optional<std::string> xdgDataHome;
    const char* expected;
};

TEST_F(PathsTest, DataFolderFollowsXdgDataHomeElseHome) {
    const DataFolderCase cases[] = {
        {"/xdg", "/xdg/glyph-run"},
        {std::nullopt, "/home/player/.local/share/glyph-run"},
        {"", "/home/player/.local/share/glyph-run"},
        {"relative/data", "/home/player/.local/share/glyph-run"},  // invalid when relative
    };
    // HOME stays fixed for the whole loop because the last three cases fall back to it.
    // XDG_DATA_HOME is restored at the end of each round.
    const ScopedEnvironment home("HOME", "/home/player");
    for (const auto& c : cases) {
        const ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(Paths::DataFolder(), fs::path(c.expected))
            << "XDG_DATA_HOME=" << c.xdgDataHome.value_or("(unset)");
    }
}

TEST_F(PathsTest, SetDataFolderOverridesUntilCleared) {
    const ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg");
    Paths::SetDataFolder("/tmp/test-data");
    EXPECT_EQ(Paths::DataFolder(), fs::path("/tmp/test-data"));
    Paths::SetDataFolder({});
    EXPECT_EQ(Paths::DataFolder(), fs::path("/xdg/glyph-run"));
}

TEST_F(PathsTest, AssetsFolderPrefersOverrideThenEnvironmentThenBuildFolder) {
    {
        const ScopedEnvironment unset("GLYPH_ASSETS", std::nullopt);
        const fs::path built = Paths::AssetsFolder();
        EXPECT_TRUE(built.is_absolute()) << built;
        EXPECT_EQ(built.filename(), "assets") << built;
        // An empty value must count as unset. The guards end in reverse order, so this one
        // restores "unset" and the first then restores the value from before the test.
        const ScopedEnvironment empty("GLYPH_ASSETS", "");
        EXPECT_EQ(Paths::AssetsFolder(), built);
    }
    const ScopedEnvironment env("GLYPH_ASSETS", "/from/environment");
    EXPECT_EQ(Paths::AssetsFolder(), fs::path("/from/environment"));
    Paths::SetAssetsFolder("/from/test");
    EXPECT_EQ(Paths::AssetsFolder(), fs::path("/from/test"));
    Paths::SetAssetsFolder({});
    EXPECT_EQ(Paths::AssetsFolder(), fs::path("/from/environment"));
}

struct AssetCase {
    std::string asked;
    const char* expected;  // empty: refused
};

TEST_F(PathsTest, ResolveAssetStaysInsideTheAssetsFolder) {
    // A refused name gives an empty path. What counts is the depth reached on the way: "a/../b"
    // goes 1, 0, 1 and is accepted, while "a/../../b" goes below 0 and is refused. Names that end
    // at the folder itself, such as "a/..", are refused too. The length 9 in the last row keeps
    // the embedded null character and the x after it in the string.
    const AssetCase cases[] = {
        {"levels/level_01.json", "/game/assets/levels/level_01.json"},
        {"a/../b", "/game/assets/b"},
        {"./templates/CrowdMember.json", "/game/assets/templates/CrowdMember.json"},
        {"a//b", "/game/assets/a/b"},
        {"...", "/game/assets/..."},
        {"..hidden", "/game/assets/..hidden"},
        {"missing/file.json", "/game/assets/missing/file.json"},  // existence is the caller's business
        {"/etc/passwd", ""},
        {"//etc/passwd", ""},
        {"..", ""},
        {"../secret", ""},
        {"a/../../b", ""},
        {"a/b/../../..", ""},
        {"a/..", ""},
        {".", ""},
        {"", ""},
        {std::string("a/../..\0x", 9), ""},
    };
    Paths::SetAssetsFolder("/game/assets");
    for (const auto& c : cases) {
        EXPECT_EQ(Paths::ResolveAsset(c.asked), fs::path(c.expected)) << '"' << c.asked << '"';
    }
}

}  // namespace
