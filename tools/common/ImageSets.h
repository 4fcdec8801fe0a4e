#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <engine/render/Texture2D.h>

#include "GAME/Scripts/Data/DrawTypes.h"

// ImageSets: the labelled example images the recognizers learn from and are tested on, as the
// game stores them — a TextureGroupData template file (assets/imagesets/<set>.json) naming one
// PNG per image, the PNGs beside it in one folder per letter (assets/imagesets/<set>/V/...).
// Images are named after the sample they were drawn from ("trn_UJI_W01-1"), which is how the
// recognition report tells which writers a training set holds.
namespace glyph_tools {

// The histogram recognizer's form of a capture: cropped to its drawing, padded to twice its
// size with transparent black, scaled to 32 x 32 (the recognizer's resizeWidth x resizeHeight).
// Throws std::invalid_argument for a capture without a drawn pixel.
std::unique_ptr<engine::Texture2D> HistogramForm(const engine::Texture2D& capture);
inline constexpr int kHistogramSize = 32;

struct NamedImage {
    std::string name;  // file stem
    std::unique_ptr<engine::Texture2D> image;
};

// One set: its images by letter, in DrawTypes order.
struct ImageSet {
    std::string name;  // "histogram-train"
    std::array<std::vector<NamedImage>, GAME::Scripts::Data::kDrawTypeCount> groups;

    std::size_t size() const;
};

// Replaces <assets>/imagesets/<set.name>.json and the folder <assets>/imagesets/<set.name>/ with
// this set; images within a letter are written sorted by name, so the same images give the same
// files. False with `error` naming the file that could not be written.
bool WriteImageSet(const ImageSet& set, const std::filesystem::path& assets, std::string& error);

// The writer of an image named after its sample: the name without its "-<repetition>" ending.
std::string WriterOfImage(const std::string& imageName);

}  // namespace glyph_tools
