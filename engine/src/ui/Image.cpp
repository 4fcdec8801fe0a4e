/*
 * Cuts a filled image's rectangle and its texture coordinates by the same fraction, so a partial
 * fill crops the picture instead of squashing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

Image::Visible Image::VisiblePart(const Rect& full) const {
    Visible part{full, {{0.0f, 0.0f}, {1.0f, 1.0f}}};
    if (type != ImageType::Filled) return part;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
    const float length = full.size()[axis] * amount;
    if (fillOrigin == 0) {
        part.rect.max[axis] = full.min[axis] + length;
        part.uv.max[axis] = amount;
    } else {
        // With x from 0 to 200 and amount 0.25, the rectangle starts at 150 and u at 0.75.
        part.rect.min[axis] = full.max[axis] - length;
        part.uv.min[axis] = 1.0f - amount;
    }
    return part;
}

}  // namespace engine
