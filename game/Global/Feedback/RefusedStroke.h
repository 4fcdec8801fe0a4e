#pragma once

#include <glm/glm.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Routine.h>
#include <engine/core/Script.h>
#include <engine/ui/Text.h>

// RefusedStroke: the face of a stroke the capture refused as too short. The stroke, which the
// capture empties a frame later, is kept as a copy that flashes and then fades, and `label` (a
// short "Try again") shows just above it and fades with it, so a player whose quick flick did not
// count sees that it did not and where. The copy lies on the default layer: the drawing camera
// never sees it, so it cannot creep into the next capture. Timed on the real clock, as a gate may
// slow the game down while the player draws.
class RefusedStroke : public engine::Script<RefusedStroke> {
public:
    template <class V>
    void Fields(V& v) {
        v("label", label);
    }

    // Hooks: listen to the stroke capture's OnDrawFailed while enabled.
    void OnEnable() override;
    void OnDisable() override;

    void OnDrawFailed();

    inline static float FlashSeconds = 0.3f;  // the copy blinks this long
    inline static float FadeSeconds = 0.6f;   // then fades out, and the label with it
    inline static float LabelRise = 36.0f;    // canvas units between the stroke's top and the label

    engine::Ref<engine::Text> label;  // "Try again", inactive until a stroke is refused

    // The stroke's copy while it is shown, for the tests.
    engine::GameObject* Shown() const { return _copy.Get(); }

private:
    engine::Routine Show();
    void PlaceLabel(const glm::vec2& screenTop);

    engine::Ref<engine::GameObject> _copy;
    int _showing = 0;  // refusals whose face is still up; the latest one takes the label
};
