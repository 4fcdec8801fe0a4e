/*
 * Swaps a gate's whole glass for its broken pieces once and fades the pieces out. BreakGlass
 * switches the objects, gathers the materials of the active pieces and starts one FadeRoutine per
 * material. The routines run side by side for kFadeSeconds and end by hiding the broken glass.
 */
#include "Global/BreakableGate.h"

#include <algorithm>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>

namespace {

// An inactive object cuts off its whole subtree, so pieces left switched off are not faded.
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
    if (explosionForce) explosionForce->SetActive(true);
    if (glassWhole) glassWhole->SetActive(false);
    if (glassBroken) glassBroken->SetActive(true);
    if (drawText) drawText->gameObject().SetActive(false);
    if (frame) frame->SetActive(false);
    // Must follow the activation of glassBroken: while that object is inactive, CollectActive
    // finds nothing and no fade would start.
    CollectBrokenRenderers();
    for (const engine::Ref<engine::Material>& material : glassBrokenMaterials)
        StartRoutine(FadeRoutine(material));
}

void BreakableGate::CollectBrokenRenderers() {
    brokenChildRenderers.clear();
    glassBrokenMaterials.clear();
    if (!glassBroken) return;
    CollectActive(*glassBroken, brokenChildRenderers);
    for (const engine::Ref<engine::MeshRenderer>& renderer : brokenChildRenderers)
        glassBrokenMaterials.emplace_back(renderer->material());
}

engine::Routine BreakableGate::FadeRoutine(engine::Ref<engine::Material> material) {
    // The fade scales the material's own starting alpha, so glass at 0.8 passes 0.4 halfway.
    const float from = material->color.a;
    float elapsed = 0.0f;
    while (elapsed < kFadeSeconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        if (!material) co_return;
        material->color.a = from * (1.0f - std::min(elapsed / kFadeSeconds, 1.0f));
    }
    if (glassBroken) glassBroken->SetActive(false);
}
