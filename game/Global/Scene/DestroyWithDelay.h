#pragma once

#include <engine/core/Script.h>

// DestroyWithDelay: removes its object Delay seconds (scaled) after each enable.
class DestroyWithDelay : public engine::Script<DestroyWithDelay> {
public:
    DestroyWithDelay();

    void OnEnable() override { Invoke("DestroyWithDelayProcess", Delay); }
    void DestroyWithDelayProcess();

    inline static float Delay = 1.5f;  // seconds
};
