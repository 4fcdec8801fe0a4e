#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths: where the game reads its data and writes the player's files.
namespace engine::Paths {

// The user's data folder: $XDG_DATA_HOME/glyph-run, else ~/.local/share/glyph-run. Overridable
// (the --data-dir flag, tests). Not created until something is written there.
std::filesystem::path DataFolder();
void SetDataFolder(const std::filesystem::path& folder);

// The assets folder (scenes, templates, levels, ...): the GLYPH_ASSETS environment variable, else
// the folder the build was configured with. Overridable for tests.
std::filesystem::path AssetsFolder();
void SetAssetsFolder(const std::filesystem::path& folder);

// An asset path ("levels/level_01.json") as a file inside the assets folder, or empty when the
// path is absolute or would leave the folder ("../secret", "a/../../b").
std::filesystem::path ResolveAsset(std::string_view assetPath);

}  // namespace engine::Paths
