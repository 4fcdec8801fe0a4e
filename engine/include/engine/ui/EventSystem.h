#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// EventSystem: the pointer against the screen UI. RaycastAll lists the graphics under a screen
// point, topmost first (ScreenUI.h gives the order; only graphics with raycastTarget count, by
// their whole rectangle). Installed in a World, it also clicks Buttons (Button.h): once a frame,
// in frame step 7, a press of the pointer remembers the button under it and a release over the
// same button invokes its onClick; a tap inside one frame is a press and a release.
//
//   engine::StartEngine(world);   // installs it (EngineStart.h), once per World
namespace engine {

class World;

class Button;
class Graphic;

struct UIRaycastHit {
    Ref<GameObject> gameObject;  // the hit graphic's object
    Ref<Graphic> graphic;
    int layer = 0;  // gameObject's layer at the time of the cast
};

class EventSystem final : public FrameSystem {
public:
    // Adds the event system to the world unless it has one; registers the UI components too.
    static EventSystem& Install(World& world);

    // Every raycast-target graphic whose rectangle holds `screenPoint` (pixels, origin
    // bottom-left), topmost first. Works without an installed event system.
    static std::vector<UIRaycastHit> RaycastAll(glm::vec2 screenPoint);

    // The button a tap at `screenPoint` would reach: the nearest Button on the topmost hit's object
    // or above it, clickable or not (a button that cannot be clicked still covers its parents).
    static Button* ButtonAt(glm::vec2 screenPoint);

    void AfterUpdate() override;  // step 7: press and release of this frame's pointer

private:
    void Press(glm::vec2 screenPoint);
    void Release(glm::vec2 screenPoint);

    Ref<Button> pressed_;  // the button the pointer went down on, until it comes up
};

}  // namespace engine
