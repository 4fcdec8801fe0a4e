#pragma once

#include "engine/core/Color.h"
#include "engine/render/RectInt.h"
#include "engine/render/Texture2D.h"

// BlockScaling: one block of an image, set in a larger canvas of one fill colour, scaled by area
// averaging (AreaCoverage.h, the kernel Graphics::Blit uses) straight into a small image, without
// building the canvas or the block. Each target pixel is the mean of the canvas pixels it covers,
// rounded as Blit rounds, so the result is Blit's pixel for pixel. Rows are reduced with small
// channel vectors that GCC and Clang lower to SSE or NEON; the fill is counted by area, never pixel
// by pixel. This is what keeps a recognition within a few passes over a capture.
namespace engine {

struct PaddedBlock {
    RectInt area;         // the block of the source image
    int canvasWidth = 0;  // the canvas it sits in: at least the block's size
    int canvasHeight = 0;
    int offsetX = 0;  // where the block's bottom-left pixel sits in the canvas
    int offsetY = 0;
    Color32 fill{0, 0, 0, 0};
};

// Writes the scaled canvas into `target` (its own size, at least 1 x 1) and applies it. The block
// must lie inside `source` and inside the canvas at its offset: a caller's bug otherwise.
void ScalePaddedBlock(const Texture2D& source, const PaddedBlock& block, Texture2D& target);

}  // namespace engine
