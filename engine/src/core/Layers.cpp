/*
 * Keeps one table of layer names, five of them preset, and looks it up in both directions.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine::Layers {
namespace {

std::array<std::string, kCount>& names() {
    static std::array<std::string, kCount> n = [] {
        std::array<std::string, kCount> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}

}  // namespace

// Unnamed layers never match, and of two layers sharing a name the lower index is returned.
int NameToLayer(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (!names()[i].empty() && names()[i] == name) return i;
    return -1;
}

// An index out of range gives an empty string, just as an unnamed layer does.
std::string LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? names()[layer] : std::string();
}

void SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names()[layer] = std::move(name);
}

}  // namespace engine::Layers
