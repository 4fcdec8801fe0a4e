#pragma once

#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>
#include <engine/text/TextMesh.h>

// BreakableGate: the glass of a finish gate. BreakGlass swaps the whole pane for its shards (and
// sets off the explosion-force object), hides the letter and the frame, and fades every shard out
// over 2 s through its renderer's own material; the first fade to finish hides the shards. Only the
// first break has an effect.
class BreakableGate : public engine::Script<BreakableGate> {
public:
    template <class V>
    void Fields(V& v) {
        v("glassWhole", glassWhole);
        v("glassBroken", glassBroken);
        v("explosionForce", explosionForce);
        v("frame", frame);
        v("drawText", drawText);
    }

    static constexpr float kFadeSeconds = 2.0f;

    void BreakGlass();
    bool IsBreaked() const { return _isBreaked; }

    engine::Ref<engine::GameObject> glassWhole;      // the intact pane
    engine::Ref<engine::GameObject> glassBroken;     // the shards, shown at the break
    engine::Ref<engine::GameObject> explosionForce;  // shown at the break
    engine::Ref<engine::GameObject> frame;
    engine::Ref<engine::TextMesh> drawText;                               // the letter on the gate
    std::vector<engine::Ref<engine::MeshRenderer>> brokenChildRenderers;  // collected at the break
    std::vector<engine::Ref<engine::Material>> glassBrokenMaterials;      // one per renderer, its own

private:
    void CollectBrokenRenderers();

    bool _isBreaked = false;
};
