/*
 * Prepares and looks up the per-part data for drawing animated models built from built-in meshes.
 * Awake walks the models once and flattens the limb of every part, a model's full parts first and
 * then those of its levels, into limbs_, while looks_ keeps where each model's run starts and its
 * rest height. Look picks the part list for a height in pixels and returns the matching start in
 * limbs_, so it must step through the parts in Awake's order. PartMatrix turns one part and its
 * limb into a matrix.
 */
#include "engine/anim/PoseRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EnabledList.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// From the lowest bottom to the highest top of the parts at rest.
float RestHeight(const std::vector<PosePart>& parts) {
    float low = std::numeric_limits<float>::infinity(), high = -low;
    for (const PosePart& part : parts) {
        const MeshData& mesh = GetBuiltinMesh(part.mesh);
        // A negative y scale swaps the mesh's bottom and top, so both products are sorted below:
        // bounds -0.5 to 1 at scale -2 give a = 1 and b = -2.
        const float a = part.scale.y * mesh.boundsMin.y, b = part.scale.y * mesh.boundsMax.y;
        low = std::min(low, part.position.y + std::min(a, b));
        high = std::max(high, part.position.y + std::max(a, b));
    }
    // With no parts the two infinities were never replaced, and their difference would be minus
    // infinity.
    return parts.empty() ? 0.0f : high - low;
}

}  // namespace

template class ListedWhileEnabled<PoseRenderer>;

void PoseRenderer::Awake() {
    limbs_.clear();
    looks_.clear();
    // One allocation each: a level wakes its members' renderers by the hundred.
    std::size_t parts = 0;
    for (const PoseModel& model : models) {
        parts += model.parts.size();
        for (const PoseLevel& level : model.levels)
            parts += level.parts.size();
    }
    limbs_.reserve(parts);
    looks_.reserve(models.size());
    for (std::size_t m = 0; m < models.size(); ++m) {
        const PoseModel& model = models[m];
        if (!model.animator)
            Console::LogWarning("PoseRenderer on " + gameObject().Path() + ": model " + std::to_string(m) +
                                " has no animator; it is not drawn");
        // limbs_.size() is read before the parts are added, so it is the index of this model's
        // first part.
        looks_.push_back({limbs_.size(), RestHeight(*model.parts)});
        AwakeParts(*model.parts, m, false);
        for (std::size_t l = 0; l < model.levels.size(); ++l) {
            const PoseLevel& level = model.levels[l];
            // Negating the comparison makes a NaN fail it too.
            if (!(level.belowHeight > 0.0f) || !std::isfinite(level.belowHeight))
                Console::LogWarning("PoseRenderer on " + gameObject().Path() + ": model " +
                                    std::to_string(m) + " level " + std::to_string(l) + " has belowHeight " +
                                    std::to_string(level.belowHeight) +
                                    " (pixels, above 0); it is never drawn");
            AwakeParts(level.parts, m, true);
        }
    }
}

// Pushes one entry per part even when the limb is unknown, as -1, since a skipped entry would
// shift the limbs of all later parts. restQuietly lets a level's part leave its limb empty without
// a warning.
void PoseRenderer::AwakeParts(const std::vector<PosePart>& parts, std::size_t model, bool restQuietly) {
    for (const PosePart& part : parts) {
        Animator::Limb limb{};
        const bool known = Animator::LimbNamed(part.limb, limb);
        if (!known && !(restQuietly && part.limb.empty()))
            Console::LogWarning("PoseRenderer on " + gameObject().Path() + ": model " +
                                std::to_string(model) + " has a part on limb \"" + part.limb +
                                "\" (Body, Head, LeftArm, RightArm, LeftLeg or RightLeg); it stays at rest");
        if (!IsBuiltinMesh(part.mesh))
            Console::LogWarning("PoseRenderer on " + gameObject().Path() + ": model " +
                                std::to_string(model) + " has a part with mesh " +
                                std::to_string(static_cast<int>(part.mesh)) +
                                ", which is not a built-in mesh; nothing is drawn for it");
        limbs_.push_back(known ? static_cast<int>(limb) : -1);
    }
}

const std::vector<PosePart>& PoseRenderer::Look(const PoseModel& model, const ModelLooks& looks,
                                                float pixelsTall, std::size_t& first) {
    const std::vector<PosePart>* look = &*model.parts;
    first = looks.first;
    float bound = std::numeric_limits<float>::infinity();
    std::size_t start = looks.first + model.parts.size();
    for (const PoseLevel& level : model.levels) {
        // The smallest bound above the height wins, whatever the list order: with levels at 40 and
        // 100, 30 pixels takes the first, 70 the second, and 100 keeps the full parts because the
        // test is strict.
        if (pixelsTall < level.belowHeight && level.belowHeight < bound) {
            look = &level.parts;
            first = start;
            bound = level.belowHeight;
        }
        // Skipped levels count as well, or first would point at another level's limbs.
        start += level.parts.size();
    }
    return *look;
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
    // A part without a limb (-1) takes a default pose and never reaches the animator.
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
        // At a quarter turn c is 0 and s is 1, so column 1 becomes the model's column 2, and
        // column 2 its negated column 1.
        const float c = std::cos(pose.pitch), s = std::sin(pose.pitch);
        m[1] = (model[1] * c + model[2] * s) * size.y;
        m[2] = (model[2] * c - model[1] * s) * size.z;
    }
    return m;
}

}  // namespace engine
