#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "Global/Crowd/CrowdManager.h"

// ShowCrowdAuraWithCount: puts a crowd's aura to rest once the crowd is empty, checking the count
// every frame and acting only when it changed.
class ShowCrowdAuraWithCount : public engine::Script<ShowCrowdAuraWithCount> {
public:
    template <class V>
    void Fields(V& v) {
        v("crowd", crowd);
    }

    void Update() override;
    void UpdateAuraProcess();

    engine::Ref<CrowdManager> crowd;
    int lastCount = 0;
};
