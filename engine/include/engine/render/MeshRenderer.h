#pragma once

#include <memory>
#include <vector>

#include "engine/core/ListedWhileEnabled.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// MeshRenderer: draws its object's MeshFilter mesh with a material, in the window (platform/sdl)
// for every camera whose cullingMask has the object's layer. Data only: the engine itself draws
// no meshes (Rendering.h).
//
// sharedMaterial is the material as data names it, shared with every renderer naming the same
// asset. material() is the renderer's own copy, made on first use (a change to it shows on this
// renderer alone); the renderer owns that copy, and a Ref to it reads empty once the renderer is
// destroyed or given another material.
namespace engine {

class MeshRenderer final : public Script<MeshRenderer, ListedWhileEnabled<MeshRenderer>> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);  // a copy that had its own material gets its own too
    template <class V>
    void Fields(V& v) {
        v("material", sharedMaterial);
    }

    Ref<Material> sharedMaterial;  // editor-set; empty draws white

    // Materials
    Material* material();                  // this renderer's own copy of sharedMaterial
    void SetMaterial(Material* material);  // shows `material` (shared, not copied)
    Color color() const;                   // the colour drawn: sharedMaterial's, else white

    // The mesh of the MeshFilter on the same object; empty when there is none.
    const MeshData& mesh() const;

    // allEnabled(): every enabled renderer on an object active in the hierarchy, in creation order.

    void Awake() override;  // warns about a MeshFilter whose mesh number is unknown

private:
    std::unique_ptr<Material> ownMaterial_;  // made by material()
};

}  // namespace engine
