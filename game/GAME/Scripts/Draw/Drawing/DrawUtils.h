#pragma once

#include <memory>
#include <optional>
#include <string>

#include <engine/core/Color.h>
#include <engine/render/RectInt.h>
#include <engine/render/Texture2D.h>

// DrawUtils: the image operations that bring a captured drawing into the form the recognizers
// compare — crop to the drawn area, pad it with a margin, scale it down to a small grid. Every
// operation leaves its input untouched and returns a new image that the caller owns.
//
// A pixel belongs to the drawing (is active) when its grayscale is above 0, whatever its alpha:
// black is background even when opaque, and a transparent pixel with any colour is drawing.
//
// Errors: asking for a block outside the image or a multiplier below 1 is a programming error and
// throws (std::out_of_range, std::invalid_argument). An image with no active pixel cannot be
// cropped; callers that may meet one (every capture can) ask ActiveArea first.
namespace GAME::Scripts::Draw::Drawing {

class DrawUtils {
public:
    DrawUtils() = delete;

    // Grayscale as the recognizers threshold it: (0.587 G + 0.299 R) + 0.114 B in single
    // precision, in this order, alpha ignored.
    static float Grayscale(const engine::Color& color);
    static float Grayscale(engine::Color32 pixel);
    // Grayscale above 0, which for stored pixels means any of red, green, blue is not 0.
    static bool IsActive(engine::Color32 pixel) { return (pixel.r | pixel.g | pixel.b) != 0; }

    // Cropping
    // The smallest rectangle holding every active pixel, or nothing when there is none.
    static std::optional<engine::RectInt> ActiveArea(const engine::Texture2D& tex);
    // ActiveArea widened about its middle, where it is narrow, to a shorter side of at least
    // minAspect of its longer one (kept inside the image): what the recognizers crop to. A thin
    // letter (an I, a slanted I, an I with a little hook) is then not stretched to the width of a
    // V or a Z, and a tiny flick at one end stays tiny. 0 gives ActiveArea itself.
    static std::optional<engine::RectInt> LetterArea(const engine::Texture2D& tex, float minAspect);
    // The image cut to ActiveArea; throws std::invalid_argument when it has no active pixel.
    static std::unique_ptr<engine::Texture2D> CropActiveArea(const engine::Texture2D& tex);
    // The width x height block whose bottom-left pixel is (x, y); throws std::out_of_range when the
    // block leaves the image and std::invalid_argument for an empty block.
    static std::unique_ptr<engine::Texture2D> CropTexture(const engine::Texture2D& tex, int x, int y,
                                                          int width, int height);

    // Padding
    // A trunc(w * multiplierX) x trunc(h * multiplierY) image of fillColor with tex copied in at
    // (trunc((w * multiplierX - w) * 0.5), trunc((h * multiplierY - h) * 0.5)), all in single
    // precision: the extra column of an odd growth goes to the right, the extra row to the top.
    // Throws std::invalid_argument for a multiplier below 1 (or not a number) or a result larger
    // than the engine's largest texture.
    static std::unique_ptr<engine::Texture2D> ExpandTexture(const engine::Texture2D& tex, float multiplierX,
                                                            float multiplierY,
                                                            const engine::Color& fillColor);
    static std::unique_ptr<engine::Texture2D> ExpandTexture(const engine::Texture2D& tex, float multiplier,
                                                            const engine::Color& fillColor);

    // Scaling
    // source scaled to exactly newWidth x newHeight through a temporary render target, each pixel
    // the area-weighted mean of the source pixels it covers (Graphics::Blit). Leaves no render
    // target active.
    static std::unique_ptr<engine::Texture2D> ResizeBlit(const engine::Texture& source, int newWidth,
                                                         int newHeight);
    // The same pixels as ResizeBlit(ExpandTexture(CropTexture(tex, area), multiplierX, multiplierY,
    // fillColor), newWidth, newHeight), computed from the block itself: the two large images in
    // between are never built, and the fill is counted by area instead of pixel by pixel. This is
    // what keeps a recognition within a few passes over the capture.
    static std::unique_ptr<engine::Texture2D> ExpandAndResize(const engine::Texture2D& tex,
                                                              const engine::RectInt& area, float multiplierX,
                                                              float multiplierY,
                                                              const engine::Color& fillColor, int newWidth,
                                                              int newHeight);

    // Thresholding: opaque white where the grayscale is above thresh, opaque black elsewhere
    // (a grayscale equal to thresh is black).
    static std::unique_ptr<engine::Texture2D> BlackWhite(const engine::Texture2D& tex, float thresh);

    // Development aid: stores tex as "<name>.png" in folderPath, taken inside the user's data folder
    // (engine::Paths::DataFolder(); a leading "/" does not make it absolute). It writes only in a
    // development run; otherwise it does nothing. A name or folder that would leave the data folder
    // is refused with a console warning, as is a file that cannot be written.
    static void WritePNG(const engine::Texture2D& tex, const std::string& name,
                         const std::string& folderPath);

    // Whether this run is a development run: off unless the program turns it on (a development
    // build or tool does; the game as shipped never does).
    static void SetDevelopmentRun(bool development);
    static bool IsDevelopmentRun();
};

}  // namespace GAME::Scripts::Draw::Drawing
