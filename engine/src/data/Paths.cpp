#include "engine/data/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#ifndef GLYPH_DEFAULT_ASSETS
#error "the engine target defines GLYPH_DEFAULT_ASSETS as the assets folder of the source tree"
#endif

namespace engine::Paths {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path>& dataOverride() {
    static std::optional<fs::path> folder;
    return folder;
}

std::optional<fs::path>& assetsOverride() {
    static std::optional<fs::path> folder;
    return folder;
}

// An unset and an empty variable mean the same to every program that reads them.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// $HOME, else the account's home from the password database (services started without one).
fs::path HomeFolder() {
    if (auto home = Environment("HOME")) return *home;
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr) {
        return account->pw_dir;
    }
    return {};
}

}  // namespace

fs::path DataFolder() {
    if (dataOverride()) return *dataOverride();
    // A relative XDG_DATA_HOME is invalid and must be ignored, or the player's settings would move
    // with the working folder.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / "glyph-run";
    }
    return HomeFolder() / ".local" / "share" / "glyph-run";
}

void SetDataFolder(const fs::path& folder) {
    if (folder.empty()) {
        dataOverride().reset();
    } else {
        dataOverride() = folder;
    }
}

fs::path AssetsFolder() {
    if (assetsOverride()) return *assetsOverride();
    if (auto folder = Environment("GLYPH_ASSETS")) return *folder;
    return GLYPH_DEFAULT_ASSETS;
}

void SetAssetsFolder(const fs::path& folder) {
    if (folder.empty()) {
        assetsOverride().reset();
    } else {
        assetsOverride() = folder;
    }
}

fs::path ResolveAsset(std::string_view assetPath) {
    // The system reads a name only up to a NUL: "a/../..\0x" would pass below as a file named
    // "..\0x" and then open the folder above the assets.
    if (assetPath.find('\0') != std::string_view::npos) return {};
    const fs::path asked(assetPath);
    if (asked.has_root_path()) return {};
    const fs::path inside = asked.lexically_normal();
    // "." (or "") is the folder itself, not an asset; a leading ".." is the only way a normal
    // form can climb out, since lexically_normal folds every other "..".
    if (inside.empty() || inside == "." || *inside.begin() == "..") return {};
    return AssetsFolder() / inside;
}

}  // namespace engine::Paths
