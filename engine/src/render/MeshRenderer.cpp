/*
 * Supplies what is drawn for an object: the mesh from its MeshFilter and the colour from its
 * material. The material starts out shared, and material() swaps in a private copy the first time
 * it is asked for, so changes made through it stay with this renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "core/EnabledList.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

template class ListedWhileEnabled<MeshRenderer>;

MeshRenderer::MeshRenderer(const MeshRenderer& other) : Script(other), sharedMaterial(other.sharedMaterial) {
    // A renderer using its private material gets a copy of that too; otherwise recolouring one
    // would recolour both.
    if (other.ownMaterial_ && other.sharedMaterial == other.ownMaterial_.get()) {
        ownMaterial_ = std::make_unique<Material>(*other.ownMaterial_);
        sharedMaterial = ownMaterial_.get();
    }
}

void MeshRenderer::Awake() {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    if (filter && !IsBuiltinMesh(filter->mesh))
        Console::LogWarning(
            "MeshFilter on " + gameObject().Path() + ": mesh " +
            std::to_string(static_cast<int>(filter->mesh)) +
            " is not a built-in mesh (1 Box, 2 Sphere, 3 Capsule, 4 Cylinder, 5 Plane, 6 Quad); "
            "nothing is drawn");
}

Material* MeshRenderer::material() {
    Material* shared = sharedMaterial.Get();
    if (ownMaterial_ && shared == ownMaterial_.get()) return shared;
    // Replacing the private copy destroys an earlier one, so pointers from before a SetMaterial
    // call become invalid here. `shared` is another material at this point, so it is still there
    // to copy from.
    ownMaterial_ = shared ? std::make_unique<Material>(*shared) : std::make_unique<Material>();
    ownMaterial_->SetName((shared ? shared->name() : std::string("Default")) + " (Instance)");
    sharedMaterial = ownMaterial_.get();
    return ownMaterial_.get();
}

void MeshRenderer::SetMaterial(Material* material) {
    sharedMaterial = material;
}

Color MeshRenderer::color() const {
    const Material* shared = sharedMaterial.Get();
    return shared ? shared->color : Color::White();
}

const MeshData& MeshRenderer::mesh() const {
    const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->meshData() : GetBuiltinMesh(BuiltinMesh::None);
}

}  // namespace engine
