#pragma once

#include <vector>

#include <engine/anim/ParticleSystem.h>
#include <engine/core/Color.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "Global/Crowd/PlayerType.h"

// CrowdMemberParticle: the puff a member leaves when it dies, in its side's colour. The crowd
// takes it from the typed pool; it goes back there by itself Delay seconds after it played.
class CrowdMemberParticle : public engine::Script<CrowdMemberParticle> {
public:
    CrowdMemberParticle();

    template <class V>
    void Fields(V& v) {
        v("colors", colors);
        v("_particleSystem", _particleSystem);
    }

    // colors[playerType] (white when the list has no such entry), played, pooled again after Delay.
    void Play(PlayerType playerType);
    void DestroyWithDelayProcess();

    inline static float Delay = 1.5f;  // seconds

    std::vector<engine::Color> colors;  // entry 0 for player members, entry 1 for enemy members

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};
