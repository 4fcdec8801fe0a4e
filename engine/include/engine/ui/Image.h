#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

// Image: a screen-UI rectangle filled with its colour, or with a picture tinted by it. The
// picture (sprite) may be any Texture: a loaded image, or a render texture a camera draws into.
// A Filled image shows only the fillAmount part of its rectangle (and of its picture), from the
// fillOrigin side; the whole rectangle still catches the pointer. A plain coloured Simple image may
// round its corners (cornerRadius, canvas units); it is still hit by its whole rectangle.
namespace engine {

enum class ImageType { Simple = 0, Filled = 1 };  // data files give the number
enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image : public Script<Image, Graphic> {
public:
    Image() = default;
    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
        v("type", type);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
        v("fillAmount", fillAmount);
        v("cornerRadius", cornerRadius);
    }

    // Editor-set fields
    Ref<Texture> sprite;  // empty: a plain coloured rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;         // 0 left / bottom, 1 right / top
    float fillAmount = 1.0f;    // 0..1 (clamped), Filled images only
    float cornerRadius = 0.0f;  // canvas units; plain Simple images only, at most half the shorter side

    // What is drawn: the part of `full` (its screen rectangle) that shows, and the matching part
    // of the picture as texture coordinates (0..1, v = 0 at the picture's bottom row).
    struct Visible {
        Rect rect;
        Rect uv;
    };
    Visible VisiblePart(const Rect& full) const;
};

}  // namespace engine
