#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"

// ScreenUI: the screen-UI elements of the running World as the window draws them and the pointer
// hits them. Drawing order is: canvases by sortingOrder (equal orders in creation order), inside
// each canvas depth first through the hierarchy, a parent's graphics before its children's,
// siblings in order — each element on top of the ones before it. Only enabled graphics on
// objects active in the hierarchy below an enabled root canvas take part.
namespace engine {

class Canvas;
class Graphic;

struct ScreenElement {
    Graphic* graphic = nullptr;      // valid until objects are next created or destroyed
    const Canvas* canvas = nullptr;  // the root canvas it belongs to
    Rect rect;                       // screen pixels, origin bottom-left
    glm::vec2 scale{1.0f};           // screen pixels per unit of its own
};

std::vector<ScreenElement> CollectScreenUI();  // bottom first

// Makes Canvas, RectTransform, Image, Text and Button known to data files. Safe to call again.
void RegisterUIComponents();

}  // namespace engine
