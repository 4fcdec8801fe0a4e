#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

// Graphics: pixel copies between textures, done on the processor.
namespace engine {

class Graphics {
public:
    // Scales `source` to cover all of `target` by area-averaging: each target pixel gets the mean
    // of the source area it covers, every source pixel weighted by the exact fraction of it that
    // lies inside (a box filter for any ratio, up or down). Channels are averaged independently
    // (straight alpha) and the mean is rounded to the nearest 8-bit step. Source and target may
    // not be the same texture.
    static void Blit(const Texture& source, RenderTexture& target);
};

}  // namespace engine
