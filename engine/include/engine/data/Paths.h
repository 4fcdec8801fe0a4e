#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths: where the game reads its data and writes the player's files.
namespace engine::Paths {

// The user's data folder: $XDG_DATA_HOME/glyph-run (only when absolute, as the XDG rules say),
// else ~/.local/share/glyph-run. Overridable (the --data-dir flag, tests); an empty folder given
// to SetDataFolder restores the default. Not created until something is written there.
std::filesystem::path DataFolder();
void SetDataFolder(const std::filesystem::path& folder);

// The assets folder (scenes, templates, levels, ...): the GLYPH_ASSETS environment variable, else
// the folder the build was configured with. Overridable for tests; empty restores the default.
std::filesystem::path AssetsFolder();
void SetAssetsFolder(const std::filesystem::path& folder);

// An asset path ("levels/level_01.json") as a file inside the assets folder, or empty when the
// path is absolute, would leave the folder ("../secret", "a/../../b"), names the folder itself
// ("", ".", "a/..") or holds a NUL. Purely lexical: whether the file exists is the caller's
// business, and "a/../b" is fine.
std::filesystem::path ResolveAsset(std::string_view assetPath);

}  // namespace engine::Paths
