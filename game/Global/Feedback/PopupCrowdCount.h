#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>

// PopupCrowdCount: the "+12" or "-7" that rises and fades over the track when a gate changes a
// crowd. Each popup is a fresh copy of the template (it carries a TextMesh), destroyed when its
// rise ends.
class PopupCrowdCount : public engine::Script<PopupCrowdCount> {
public:
    template <class V>
    void Fields(V& v) {
        v("popup", popup);
    }

    void SpawnPopupText(int increment);

    inline static float Duration = 1.5f;  // seconds of the rise

    engine::Ref<engine::GameObject> popup;
};
