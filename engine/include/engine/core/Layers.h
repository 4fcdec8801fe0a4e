#pragma once

#include <string>
#include <string_view>

// Layers: the 32 named object layers cameras cull by and ray casts filter on. The engine names
// 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the game names the
// rest it uses at start-up. Data files may give a layer by name or number.
namespace engine::Layers {

constexpr int kCount = 32;

int NameToLayer(std::string_view name);  // -1 if no layer has that name
std::string LayerToName(int layer);      // "" for an unnamed or out-of-range layer
void SetName(int layer, std::string name);
constexpr unsigned Mask(int layer) {
    return 1u << layer;
}
constexpr unsigned kEverything = 0xffffffffu;

}  // namespace engine::Layers
