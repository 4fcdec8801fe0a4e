#include "engine/anim/PoseRenderer.h"

#include <cmath>

#include "core/EnabledList.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

template class ListedWhileEnabled<PoseRenderer>;

void PoseRenderer::Awake() {
    limbs_.clear();
    for (std::size_t m = 0; m < models.size(); ++m) {
        const PoseModel& model = models[m];
        if (!model.animator)
            Console::LogWarning("PoseRenderer on " + gameObject().Path() + ": model " + std::to_string(m) +
                                " has no animator; it is not drawn");
        for (const PosePart& part : model.parts) {
            Animator::Limb limb{};
            const bool known = Animator::LimbNamed(part.limb, limb);
            if (!known)
                Console::LogWarning(
                    "PoseRenderer on " + gameObject().Path() + ": model " + std::to_string(m) +
                    " has a part on limb \"" + part.limb +
                    "\" (Body, Head, LeftArm, RightArm, LeftLeg or RightLeg); it stays at rest");
            if (!IsBuiltinMesh(part.mesh))
                Console::LogWarning("PoseRenderer on " + gameObject().Path() + ": model " +
                                    std::to_string(m) + " has a part with mesh " +
                                    std::to_string(static_cast<int>(part.mesh)) +
                                    ", which is not a built-in mesh; nothing is drawn for it");
            limbs_.push_back(known ? static_cast<int>(limb) : -1);
        }
    }
}

PoseModel* PoseRenderer::ModelOf(const Animator& animator) {
    for (PoseModel& model : models)
        if (model.animator.Get() == &animator) return &model;
    return nullptr;
}

// model x translate(position + shift) x pitch about x x scale(size x growth), written out by
// columns: a turn about x mixes only the second and third.
glm::mat4 PoseRenderer::PartMatrix(const glm::mat4& model, const PosePart& part, const Animator& animator,
                                   int limb) {
    Animator::LimbPose rest;
    const Animator::LimbPose& pose = limb < 0 ? rest : animator.limbPose(static_cast<Animator::Limb>(limb));
    const glm::vec3 size = part.scale * pose.grow;
    glm::mat4 m;
    m[3] = model * glm::vec4(part.position + pose.shift, 1.0f);
    m[0] = model[0] * size.x;
    if (pose.pitch == 0.0f) {
        m[1] = model[1] * size.y;
        m[2] = model[2] * size.z;
    } else {
        const float c = std::cos(pose.pitch), s = std::sin(pose.pitch);
        m[1] = (model[1] * c + model[2] * s) * size.y;
        m[2] = (model[2] * c - model[1] * s) * size.z;
    }
    return m;
}

}  // namespace engine
