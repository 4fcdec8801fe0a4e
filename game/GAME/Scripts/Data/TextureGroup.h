#pragma once

#include <vector>

#include <engine/core/Ref.h>
#include <engine/render/Texture2D.h>

#include "GAME/Scripts/Data/DrawTypes.h"

// TextureGroup: the example drawings of one letter, in a fixed order. In data files each image is
// an asset path to a PNG ("imagesets/train/V/V_000.png"); the asset store owns the images.
namespace GAME::Scripts::Data {

class TextureGroup {
public:
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("textureSet", textureSet);
    }

    DrawTypes id = DrawTypes::V;                             // the letter every image shows
    std::vector<engine::Ref<engine::Texture2D>> textureSet;  // the example images, in order
};

}  // namespace GAME::Scripts::Data
