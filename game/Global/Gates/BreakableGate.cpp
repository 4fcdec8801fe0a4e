/*
 * Swaps the pane for its shards once, then fades them. BreakGlass shows the shards,
 * CollectBrokenRenderers lists their renderers and materials, and each listed renderer gets its
 * own fade.
 */
#include "Global/Gates/BreakableGate.h"

#include <algorithm>

#include <engine/anim/Tweens.h>
#include <engine/core/Transform.h>

#include "Tools/GameSounds.h"

namespace {

// Goes down the tree depth first; an inactive object ends its branch, so hidden shards get no
// fade.
void CollectActive(engine::GameObject& object, std::vector<engine::Ref<engine::MeshRenderer>>& found) {
    if (!object.activeInHierarchy()) return;
    for (engine::MeshRenderer* renderer : object.GetComponents<engine::MeshRenderer>())
        if (renderer->enabled()) found.emplace_back(renderer);
    for (engine::Transform* child : object.transform().children())
        CollectActive(child->gameObject(), found);
}

}  // namespace

void BreakableGate::BreakGlass() {
    if (_isBreaked) return;
    _isBreaked = true;
    glyph::GameSounds::Play(glyph::GameSounds::kGlassBreak);
    if (explosionForce) explosionForce->SetActive(true);
    if (glassWhole) glassWhole->SetActive(false);
    if (glassBroken) glassBroken->SetActive(true);
    if (drawText) drawText->gameObject().SetActive(false);
    if (frame) frame->SetActive(false);
    // Must follow the activation of glassBroken: CollectActive would find nothing in an inactive
    // object, and with no fade started nothing would hide the shards.
    CollectBrokenRenderers();
    engine::Ref<engine::GameObject> shards = glassBroken;
    for (const engine::Ref<engine::MeshRenderer>& renderer : brokenChildRenderers)
        engine::Tweens::Fade(*renderer, 0.0f, kFadeSeconds, engine::TweenOptions().OnComplete([shards] {
            if (shards) shards->SetActive(false);
        }));
}

void BreakableGate::CollectBrokenRenderers() {
    // Cleared before the null test, so a gate without shards keeps no old entries.
    brokenChildRenderers.clear();
    glassBrokenMaterials.clear();
    if (!glassBroken) return;
    CollectActive(*glassBroken, brokenChildRenderers);
    for (const engine::Ref<engine::MeshRenderer>& renderer : brokenChildRenderers)
        glassBrokenMaterials.emplace_back(renderer->material());
}
