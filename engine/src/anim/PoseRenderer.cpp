#include "engine/anim/PoseRenderer.h"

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

glm::mat4 PoseRenderer::PartMatrix(const glm::mat4& model, const PosePart& part, const Animator& animator,
                                   int limb) const {
    if (limb < 0) return glm::scale(glm::translate(model, part.position), part.scale);
    const Animator::LimbPose& pose = animator.limbPose(static_cast<Animator::Limb>(limb));
    glm::mat4 m = glm::translate(model, part.position + pose.shift);
    if (pose.pitch != 0.0f) m = glm::rotate(m, pose.pitch, glm::vec3(1, 0, 0));
    return glm::scale(m, part.scale * pose.grow);
}

}  // namespace engine
