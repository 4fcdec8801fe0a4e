/*
 * Makes the image form that the histogram recognizer works on, and stores a labelled set of images
 * as PNG files with one JSON description. WriteImageSet empties the set's folder, sorts pointers
 * to the images by name, saves the PNGs and writes the description last from those same sorted
 * lists, so both follow one order. An image's name is its file stem, and WriterOfImage gets the
 * writer back from it.
 */
#include "ImageSets.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"
#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"

namespace glyph_tools {
namespace {

using GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramAnalysisController;

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::Drawing::DrawUtils;
namespace fs = std::filesystem;

constexpr float kHistogramPadding = 2.0f;

// Relative to the assets folder, and has to match the place where WriteImageSet saves the PNG, for
// example "imagesets/histogram-train/V/trn_UJI_W01-1.png".
std::string AssetPath(const ImageSet& set, int letter, const std::string& name) {
    return "imagesets/" + set.name + "/" + ToString(static_cast<DrawTypes>(letter)) + "/" + name + ".png";
}

nlohmann::json Description(const ImageSet& set, const std::array<std::vector<const NamedImage*>, 5>& sorted) {
    nlohmann::json groups = nlohmann::json::array();
    for (int letter = 0; letter < GAME::Scripts::Data::kDrawTypeCount; ++letter) {
        // A letter without images still gets its group, with an empty list.
        nlohmann::json textures = nlohmann::json::array();
        for (const NamedImage* image : sorted[letter])
            textures.push_back(AssetPath(set, letter, image->name));
        groups.push_back({{"id", letter}, {"textureSet", textures}});
    }
    return {{"name", set.name},
            {"components",
             {{{"class", "TextureGroupData"},
               {"fields", {{"groups", groups}, {"path", "Assets/imagesets/" + set.name + "/"}}}}}}};
}

}  // namespace

std::unique_ptr<engine::Texture2D> HistogramForm(const engine::Texture2D& capture) {
    const std::optional<engine::RectInt> area =
        DrawUtils::LetterArea(capture, HistogramAnalysisController::kLetterAspect);
    if (!area) throw std::invalid_argument("HistogramForm: the capture has no drawn pixel");
    // Cropping comes before padding so that the margin grows with the drawing and not with the
    // capture around it.
    const auto cropped = DrawUtils::CropTexture(capture, area->x, area->y, area->width, area->height);
    const auto padded = DrawUtils::ExpandTexture(*cropped, kHistogramPadding, engine::Color::Clear());
    return DrawUtils::ResizeBlit(*padded, kHistogramSize, kHistogramSize);
}

std::size_t ImageSet::size() const {
    std::size_t count = 0;
    for (const auto& group : groups)
        count += group.size();
    return count;
}

bool WriteImageSet(const ImageSet& set, const fs::path& assets, std::string& error) {
    const fs::path folder = assets / "imagesets" / set.name;
    std::error_code failed;
    // Clears out images of an earlier write that this set no longer holds. The error code keeps
    // the folder calls from throwing; it is not read afterwards.
    fs::remove_all(folder, failed);
    // Sorting pointers leaves the const set untouched; they stay valid only while `set` does.
    std::array<std::vector<const NamedImage*>, 5> sorted;
    for (int letter = 0; letter < GAME::Scripts::Data::kDrawTypeCount; ++letter) {
        for (const NamedImage& image : set.groups[letter])
            sorted[letter].push_back(&image);
        std::sort(sorted[letter].begin(), sorted[letter].end(),
                  [](const NamedImage* a, const NamedImage* b) { return a->name < b->name; });
        const fs::path letterFolder = folder / ToString(static_cast<DrawTypes>(letter));
        fs::create_directories(letterFolder, failed);
        for (const NamedImage* image : sorted[letter])
            if (!image->image->SavePNG(letterFolder / (image->name + ".png"), error)) return false;
    }
    const fs::path description = assets / "imagesets" / (set.name + ".json");
    std::ofstream out(description, std::ios::binary | std::ios::trunc);
    out << Description(set, sorted).dump(2) << '\n';
    // A failed open also leaves the stream in a failed state, so this one test covers opening and
    // writing.
    if (!out) {
        error = description.string() + ": cannot be written";
        return false;
    }
    return true;
}

std::string WriterOfImage(const std::string& imageName) {
    // Searches from the end because a writer id may hold dashes itself: "trn_UJI_W01-1" gives
    // "trn_UJI_W01". A name without a dash comes back whole.
    const std::size_t dash = imageName.rfind('-');
    return dash == std::string::npos ? imageName : imageName.substr(0, dash);
}

}  // namespace glyph_tools
