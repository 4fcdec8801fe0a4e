#pragma once

#include <glm/glm.hpp>

#include "engine/render/Rect.h"

// Where one screen-UI object is: its rectangle in its own units and the map from those units to
// screen pixels (screen = origin + local * scale). Rotation plays no part in screen UI.
namespace engine {

class Canvas;
class GameObject;

struct UIPlacement {
    Rect local;
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};

    Rect Screen() const;
    glm::vec2 ToScreen(glm::vec2 local) const { return origin + local * scale; }
};

UIPlacement ScreenPlacement();                      // the whole screen, one unit a pixel
UIPlacement CanvasPlacement(const Canvas& canvas);  // a root canvas: the screen in canvas units
// A child object inside its parent's placement: through its RectTransform, else it fills the parent.
UIPlacement ChildPlacement(const UIPlacement& parent, const GameObject& child);
// Walks up the hierarchy to the root canvas (or the screen when there is none).
UIPlacement PlacementOf(const GameObject& object);

}  // namespace engine
