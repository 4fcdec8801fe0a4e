#pragma once

#include <engine/core/Ref.h>
#include <engine/core/Routine.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Gates/BaseGate.h"

// BaseTriggerObstacle: a gate that does something (TriggerObstacle) when its letter is recognised
// while it is within reach (0 < z < 40) and a use is left. Its frame flashes green for a correct
// drawing and red for a wrong or failed one, for half a second of real time at any time scale.
// It never switches update mode on, so it sees one classification per finished stroke unless a
// draw gate within reach has switched update mode on.
namespace GAME::Scripts::Obstacles {

class BaseTriggerObstacle : public GAME::Scripts::BaseGate {
public:
    float DrawActivateDistance() const override { return 40.0f; }
    void OnEnable() override;
    void OnDisable() override;

    void OnClassificationCompleted(GAME::Scripts::Data::DrawTypes draw);
    void OnDrawSuccess();
    void OnDrawFailed();
    // The frame shows firsColor, then secondColor after 0.5 × timeScale seconds of game time.
    engine::Routine ChangeFrameColorCoroutine(engine::Ref<engine::Material> firsColor,
                                              engine::Ref<engine::Material> secondColor);

    virtual void TriggerObstacle() = 0;

    engine::Ref<engine::Material> greenMaterial;    // after a correct drawing
    engine::Ref<engine::Material> redMaterial;      // after a wrong or failed one
    engine::Ref<engine::Material> defaultMaterial;  // at rest
    engine::Ref<engine::MeshRenderer> drawFrame;

protected:
    BaseTriggerObstacle() { useLimit = 1; }
    BaseTriggerObstacle(const BaseTriggerObstacle&) = default;
    template <class V>
    void ObstacleFields(V& v) {
        BaseFields(v);
        v("greenMaterial", greenMaterial);
        v("redMaterial", redMaterial);
        v("defaultMaterial", defaultMaterial);
        v("drawFrame", drawFrame);
    }

private:
    void Flash(const engine::Ref<engine::Material>& first, const engine::Ref<engine::Material>& second);
};

}  // namespace GAME::Scripts::Obstacles
