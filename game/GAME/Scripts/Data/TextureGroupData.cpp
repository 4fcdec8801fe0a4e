/*
 * Fills the groups of a labelled image set from PNG files on disk, one subfolder per letter, and
 * keeps the loaded images alive beside the references the groups hold.
 */
#include "GAME/Scripts/Data/TextureGroupData.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include <engine/core/Console.h>
#include <engine/data/Paths.h>

#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"

namespace GAME::Scripts::Data {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> PngFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing.
    // The extension test is case-sensitive, so "a.PNG" is passed over.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void TextureGroupData::AutoLoad() {
    if (!GAME::Scripts::Draw::Drawing::DrawUtils::IsDevelopmentRun()) return;
    std::string_view asked = path;
    if (asked.starts_with("Assets/")) asked.remove_prefix(std::string_view("Assets/").size());
    const fs::path folder = engine::Paths::ResolveAsset(asked);
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) {
        engine::Console::LogWarning(
            "TextureGroupData.AutoLoad: \"" + path +
            "\" is not a folder inside the assets folder; the groups stay as they were");
        return;
    }
    // Cleared only after the folder check, so a wrong path keeps the old groups. The references go
    // before the images they point to.
    groups.clear();
    _autoLoaded.clear();
    for (int value = 0; value < kDrawTypeCount; ++value) {
        const auto type = static_cast<DrawTypes>(value);
        const fs::path letterFolder = folder / ToString(type);
        // A letter without a folder gets no group, which shifts later positions: without "I", Z
        // sits at index 1.
        if (!fs::is_directory(letterFolder, error)) continue;
        TextureGroup group;
        group.id = type;
        for (const fs::path& file : PngFilesIn(letterFolder)) {
            std::string why;
            std::unique_ptr<engine::Texture2D> image = engine::Texture2D::LoadPNG(file, why);
            if (!image) {
                engine::Console::LogWarning("TextureGroupData.AutoLoad: " + why + "; left out");
                continue;
            }
            // Growing this vector moves only the pointers, so references to earlier images stay
            // valid.
            _autoLoaded.push_back(std::move(image));
            group.textureSet.emplace_back(_autoLoaded.back().get());
        }
        groups.push_back(std::move(group));
    }
}

}  // namespace GAME::Scripts::Data
