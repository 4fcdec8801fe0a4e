#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/ListedWhileEnabled.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// PoseRenderer: draws a character made of a few simple parts (a box for the body, one for the
// head, ...) from its Animator's pose, with no object or transform per part. The parts are data
// on the renderer: each names a built-in mesh, a material, its rest position and size in the
// model's space and the limb of the pose that moves it. Every frame the window asks each enabled
// renderer on an object active in the hierarchy for its parts' world matrices (ForEachPart) and
// draws them as instances: the parts of every pose renderer that share a mesh are one call,
// whatever their material (the colour goes with each instance). A thousand characters are then a
// thousand objects, and waking one from a pool wakes one object.
//
// A renderer may hold several models (looks) of one character, each moved by its own animator on
// the same object; a model is drawn while its animator is enabled. Enabling one animator and
// disabling the others switches the look, as activating one of several child models would. A
// model's `scale` is its own size under the object's; a negative x mirrors it (the window turns
// the triangles' winding round for a negative determinant, so the outside still shows).
//
// A part's world matrix: object's localToWorld x model scale x (rest position + limb shift) x
// pitch about the limb's x axis x (rest size x limb growth). A part whose limb is not one of the
// animator's (Animator::LimbNamed) stays at rest, and is reported once when the renderer wakes.
//
// Data files: {"models": [{"animator": "Member#Animator", "scale": [1, 1, 1], "parts": [{"limb":
// "Body", "mesh": 1, "material": "materials/Body.mat", "position": [0, 0.5, 0], "scale": [0.3,
// 0.3, 0.2]}, ...]}, ...]}. Headless it is data only: nothing is computed until a window asks.
namespace engine {

struct PosePart {
    std::string limb;  // "Body", "Head", "LeftArm", "RightArm", "LeftLeg" or "RightLeg"
    BuiltinMesh mesh = BuiltinMesh::Box;
    Ref<Material> material;    // empty draws white
    glm::vec3 position{0.0f};  // rest position in the model's space
    glm::vec3 scale{1.0f};     // rest size

    template <class V>
    void Fields(V& v) {
        v("limb", limb);
        v("mesh", mesh);
        v("material", material);
        v("position", position);
        v("scale", scale);
    }
};

struct PoseModel {
    Ref<Animator> animator;  // on the same object; the model is drawn while it is enabled
    glm::vec3 scale{1.0f};   // the model's size under the object's; x < 0 mirrors it
    std::vector<PosePart> parts;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("scale", scale);
        v("parts", parts);
    }
};

class PoseRenderer final : public Script<PoseRenderer, ListedWhileEnabled<PoseRenderer>> {
public:
    PoseRenderer() = default;
    template <class V>
    void Fields(V& v) {
        v("models", models);
    }

    std::vector<PoseModel> models;  // editor-set

    // The model `animator` moves, or nullptr.
    PoseModel* ModelOf(const Animator& animator);

    // Calls draw(mesh, color, worldMatrix, mirrored) for each part of every shown model whose
    // colour is see-through (alpha below 1) when `seeThrough`, opaque otherwise: models in data
    // order, parts in data order. `mirrored` is true when the matrix has a negative determinant.
    // Allocates nothing.
    template <class Draw>
    void ForEachPart(bool seeThrough, Draw&& draw) const;

    // allEnabled(): every enabled pose renderer on an object active in the hierarchy, in creation
    // order.

    void Awake() override;  // resolves the parts' limbs; reports unknown limbs and meshes once

private:
    static glm::mat4 PartMatrix(const glm::mat4& model, const PosePart& part, const Animator& animator,
                                int limb);

    // The limb index of each part, models flattened in order; -1 for a part that stays at rest.
    std::vector<int> limbs_;
};

template <class Draw>
void PoseRenderer::ForEachPart(bool seeThrough, Draw&& draw) const {
    const glm::mat4 object = transform().localToWorldMatrix();
    std::size_t index = 0;
    for (const PoseModel& model : models) {
        const Animator* animator = model.animator.Get();
        if (!animator || !animator->enabled()) {
            index += model.parts.size();
            continue;
        }
        const glm::mat4 placed = glm::scale(object, model.scale);
        const bool mirroredModel = glm::determinant(glm::mat3(placed)) < 0.0f;
        for (const PosePart& part : model.parts) {
            const int limb = index < limbs_.size() ? limbs_[index] : -1;
            ++index;
            const Material* material = part.material.Get();
            const Color color = material ? material->color : Color::White();
            if ((color.a < 1.0f) != seeThrough) continue;
            // A limb turns and grows by positive factors: only the part's own size can mirror it.
            const bool mirrored = mirroredModel != (part.scale.x * part.scale.y * part.scale.z < 0.0f);
            draw(GetBuiltinMesh(part.mesh), color, PartMatrix(placed, part, *animator, limb), mirrored);
        }
    }
}

}  // namespace engine
