#pragma once

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/ListedWhileEnabled.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/SharedList.h"
#include "engine/render/Camera.h"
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
// A model may have simpler looks for when it is small on the screen (levels of detail), each a list
// of parts of its own, drawn instead of the model's parts while the model stands fewer than the
// level's `belowHeight` pixels tall: the level with the smallest such bound wins. How tall the
// model stands is the height of its own parts at rest, times the object's and the model's scale,
// at the object's distance from the camera (ScreenScale). A crowd seen from afar costs a few boxes
// a member instead of six; the levels are meant to differ from the full look by about a pixel.
// A level part whose limb is empty stays at rest without a warning (two legs merged into one box
// that does not swing, say).
//
// A part's world matrix: object's localToWorld x model scale x (rest position + limb shift) x
// pitch about the limb's x axis x (rest size x limb growth). A part whose limb is not one of the
// animator's (Animator::LimbNamed) stays at rest, and is reported once when the renderer wakes.
//
// Data files: {"models": [{"animator": "Member#Animator", "scale": [1, 1, 1], "parts": [{"limb":
// "Body", "mesh": 1, "material": "materials/Body.mat", "position": [0, 0.5, 0], "scale": [0.3,
// 0.3, 0.2]}, ...], "levels": [{"belowHeight": 20, "parts": [...]}]}, ...]}. Headless it is data only:
// nothing is computed until a window asks.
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

struct PoseLevel {
    float belowHeight = 0.0f;  // pixels; drawn while the model stands lower than this, > 0
    std::vector<PosePart> parts;

    template <class V>
    void Fields(V& v) {
        v("belowHeight", belowHeight);
        v("parts", parts);
    }
};

struct PoseModel {
    Ref<Animator> animator;  // on the same object; the model is drawn while it is enabled
    glm::vec3 scale{1.0f};   // the model's size under the object's; x < 0 mirrors it
    // The looks are shared by the copies of one template until a copy edits its own (parts.edit()).
    SharedList<PosePart> parts;
    SharedList<PoseLevel> levels;  // simpler looks for a small model, in any order

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("scale", scale);
        v("parts", parts);
        v("levels", levels);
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
    // Each model draws the look (its parts or one of its levels) that its size under `scale`
    // calls for; without a scale, its own parts. Allocates nothing.
    template <class Draw>
    void ForEachPart(bool seeThrough, const ScreenScale& scale, Draw&& draw) const;
    template <class Draw>
    void ForEachPart(bool seeThrough, Draw&& draw) const {
        ForEachPart(seeThrough, ScreenScale{}, std::forward<Draw>(draw));
    }

    // allEnabled(): every enabled pose renderer on an object active in the hierarchy, in creation
    // order.

    // Resolves the parts' limbs and measures the models; reports unknown limbs and meshes and
    // levels without a height once.
    void Awake() override;

private:
    // Where a model's looks start in limbs_, and how tall its own parts stand at rest.
    struct ModelLooks {
        std::size_t first = 0;
        float height = 0.0f;
    };

    static glm::mat4 PartMatrix(const glm::mat4& model, const PosePart& part, const Animator& animator,
                                int limb);
    // The parts to draw for `model` at `pixelsTall`, and where their limbs start in limbs_.
    static const std::vector<PosePart>& Look(const PoseModel& model, const ModelLooks& looks,
                                             float pixelsTall, std::size_t& first);
    void AwakeParts(const std::vector<PosePart>& parts, std::size_t model, bool restQuietly);

    // The limb index of each part: per model its parts, then its levels' parts in data order; -1
    // for a part that stays at rest.
    std::vector<int> limbs_;
    std::vector<ModelLooks> looks_;  // one per model
};

template <class Draw>
void PoseRenderer::ForEachPart(bool seeThrough, const ScreenScale& scale, Draw&& draw) const {
    const glm::mat4 object = transform().localToWorldMatrix();
    const float pixelsPerUnit = scale.PixelsPerUnitAt(glm::vec3(object[3]));
    for (std::size_t m = 0; m < models.size(); ++m) {
        const PoseModel& model = models[m];
        const Animator* animator = model.animator.Get();
        if (!animator || !animator->enabled()) continue;
        const glm::mat4 placed = glm::scale(object, model.scale);
        const bool mirroredModel = glm::determinant(glm::mat3(placed)) < 0.0f;
        // Not awoken yet (or models added since): its own parts, at rest.
        const ModelLooks looks =
            m < looks_.size() ? looks_[m] : ModelLooks{limbs_.size(), std::numeric_limits<float>::infinity()};
        const float pixelsTall = looks.height * glm::length(glm::vec3(placed[1])) * pixelsPerUnit;
        std::size_t index = 0;
        for (const PosePart& part : Look(model, looks, pixelsTall, index)) {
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
