/*
 * Draws the meshes and particles one camera sees, with instancing. Gather walks the enabled
 * renderers and hands each visible mesh with its matrix and colour to the calling pass: DrawOpaque
 * groups them into batches by mesh and winding, while DrawTransparent sorts them by depth and
 * draws neighbouring equals together. DrawParticles fills its own instance list. All three call
 * Begin for the shared uniforms and culling, then reach DrawInstances, which uploads a mesh on
 * first use and refills the one instance buffer for each call. Create must come first, as the
 * vertex arrays refer to that buffer.
 */
#include "platform/gl/MeshPass.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PoseRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "platform/gl/Shaders.h"

namespace platform {
namespace {

// From above, slightly from the left and from behind the usual camera: faces turned to the player
// and upwards are lit.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f));

// The interleaved layout behind attributes 0 and 1; the offsets in Upload follow it.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

}  // namespace

MeshPass::~MeshPass() {
    for (const auto& [data, mesh] : meshes_) {
        const GLuint buffers[] = {mesh.vertices, mesh.indices};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool MeshPass::Create(std::string& error) {
    if (!program_.Build(shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !facetProgram_.Build(shaders::kFacetVertex, shaders::kFacetFragment, error))
        return false;
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

const MeshPass::GpuMesh& MeshPass::Upload(const engine::MeshData& data) {
    // Meshes are found by address. The returned reference stays valid when others are added,
    // because a std::map does not move its elements.
    if (auto it = meshes_.find(&data); it != meshes_.end()) return it->second;
    std::vector<MeshVertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {data.positions[i], data.normals[i]};
    GpuMesh mesh;
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &mesh.indices);
    // The index buffer binding belongs to the bound vertex array, so it must be made while that
    // array is bound; DrawInstances then needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // Per-instance attributes: four columns of the model matrix, then the colour.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // An attribute holds at most four floats, so the matrix takes locations 2 to 5: column 2, for
    // example, goes to location 4 at byte 32 of the matrix. The divisor of 1 moves on once an
    // instance instead of once a vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(
            2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(offsetof(Instance, model) + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    glBindVertexArray(0);
    return meshes_.emplace(&data, mesh).first->second;
}

template <class Take>
void MeshPass::Gather(const engine::Camera& camera, bool transparent, Take&& take) {
    // In the inverse view matrix, column 3 is the eye's position and column 2 the direction it
    // looks in, as view-space z grows away from the camera.
    const glm::mat4 cameraToWorld = glm::inverse(camera.worldToCameraMatrix());
    const BoxFaces::Eye eye{glm::vec3(cameraToWorld[3]), glm::normalize(glm::vec3(cameraToWorld[2])),
                            camera.orthographic};
    const engine::MeshData* box = &engine::GetBuiltinMesh(engine::BuiltinMesh::Box);
    const engine::ScreenScale scale = camera.screenScale();
    // A character's box goes with only the faces that turn towards the camera. Other renderers'
    // boxes stay whole, in one call in creation order: a scene's coplanar faces (a gate's bar over
    // its frame) keep resolving as they always have.
    const auto send = [&](const engine::MeshData& mesh, const Instance& instance, bool mirrored) {
        // Toward returns null when no face turns towards the eye, as with the eye inside the box;
        // such a part is left out.
        const engine::MeshData* sent = &mesh == box ? boxFaces_.Toward(instance.model, eye) : &mesh;
        if (sent) take(*sent, instance, mirrored);
    };
    engine::MeshRenderer::allEnabledInto(renderers_);
    for (engine::MeshRenderer* renderer : renderers_) {
        const engine::GameObject& object = renderer->gameObject();
        if (!(camera.cullingMask & engine::Layers::Mask(object.layer()))) continue;
        const engine::MeshData& mesh = renderer->mesh();
        if (mesh.indices.empty()) continue;
        const engine::Color c = renderer->color();
        // An alpha of 0.5 is skipped by the opaque pass and taken by the transparent one; an alpha
        // of exactly 1 is opaque.
        if ((c.a < 1.0f) != transparent) continue;
        const glm::mat4 model = object.transform().localToWorldMatrix();
        // A scale of (-1, 1, 1) gives a negative determinant and so a mirrored instance, while
        // (-1, -1, 1) is only a half turn and does not.
        take(mesh, Instance{model, {c.r, c.g, c.b, c.a}}, glm::determinant(glm::mat3(model)) < 0.0f);
    }
    engine::PoseRenderer::allEnabledInto(poseRenderers_);
    for (const engine::PoseRenderer* renderer : poseRenderers_) {
        if (!(camera.cullingMask & engine::Layers::Mask(renderer->gameObject().layer()))) continue;
        // Transparency and winding are left to ForEachPart, so neither is tested again here.
        renderer->ForEachPart(
            transparent, scale,
            [&](const engine::MeshData& mesh, const engine::Color& c, const glm::mat4& model, bool mirrored) {
                if (mesh.indices.empty()) return;
                send(mesh, Instance{model, {c.r, c.g, c.b, c.a}}, mirrored);
            });
    }
}

void MeshPass::Begin(const glm::mat4& viewProjection, bool unlit) {
    // Uniforms belong to a program, so both get them before DrawInstances switches between the
    // two. program_ must come last: it is then the one in use, as inUse_ records below. In the
    // other order DrawInstances would skip a needed switch.
    for (const GlProgram* program : {&facetProgram_, &program_}) {
        program->Use();
        program->Set("uViewProjection", viewProjection);
        program->Set("uLightDirection", kLightDirection);
        program->Set("uUnlit", unlit ? 1 : 0);
    }
    inUse_ = &program_;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void MeshPass::DrawInstances(const engine::MeshData& data, const std::vector<Instance>& instances,
                             bool mirrored) {
    if (instances.empty()) return;
    const GpuMesh& mesh = Upload(data);
    if (const GlProgram* program = boxFaces_.Holds(&data) ? &facetProgram_ : &program_; program != inUse_) {
        program->Use();
        inUse_ = program;
    }
    glFrontFace(mirrored ? GL_CCW : GL_CW);  // clockwise: Camera::projectionMatrix
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Each call overwrites the buffer from its start, where the vertex arrays' instance attributes
    // point, so uploading and drawing must stay paired.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    glBindVertexArray(mesh.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

void MeshPass::DrawOpaque(const engine::Camera& camera, const glm::mat4& viewProjection) {
    // One call per mesh and winding, in that order, each one's instances in creation order. The
    // batches are kept (emptied, not freed) from frame to frame: a scene has a handful of meshes.
    // A mesh none drew last frame loses its batch (its data may be gone since).
    std::erase_if(batches_, [](const Batch& b) { return b.instances.empty(); });
    // Must follow the erase above, which tells unused batches by their empty lists; clearing first
    // would drop every batch along with its grown storage.
    for (Batch& batch : batches_)
        batch.instances.clear();
    Batch* last = nullptr;  // a character's parts mostly share one mesh: look up only on a change
    bool any = false;
    Gather(camera, false, [&](const engine::MeshData& mesh, const Instance& instance, bool mirrored) {
        if (!last || last->mesh != &mesh || last->mirrored != mirrored) {
            auto batch = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
                return b.mesh == &mesh && b.mirrored == mirrored;
            });
            // Inserting may move the batches and leave last dangling, so it is set again straight
            // afterwards.
            if (batch == batches_.end()) batch = batches_.insert(batches_.end(), Batch{&mesh, mirrored, {}});
            last = &*batch;
        }
        last->instances.push_back(instance);
        any = true;
    });
    // Nothing to draw, so no GL state is touched.
    if (!any) return;
    // Flat-shaded meshes together, so the program changes once.
    std::sort(batches_.begin(), batches_.end(), [this](const Batch& a, const Batch& b) {
        const bool flatA = boxFaces_.Holds(a.mesh), flatB = boxFaces_.Holds(b.mesh);
        // Meshes that are not flat-shaded sort first, matching the program Begin leaves in use.
        // Sorting has to wait until gathering is over, since it moves the batches last points
        // into.
        if (flatA != flatB) return flatB;
        // std::less gives a full order even for pointers to unrelated objects, which a plain <
        // does not promise.
        return std::less<const engine::MeshData*>()(a.mesh, b.mesh) ||
               (a.mesh == b.mesh && a.mirrored < b.mirrored);
    });
    Begin(viewProjection);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Batch& batch : batches_)
        if (!batch.instances.empty()) DrawInstances(*batch.mesh, batch.instances, batch.mirrored);
    glDisable(GL_CULL_FACE);
}

void MeshPass::DrawTransparent(const engine::Camera& camera, const glm::mat4& viewProjection) {
    seen_.clear();
    const glm::mat4 view = camera.worldToCameraMatrix();
    Gather(camera, true, [&](const engine::MeshData& mesh, const Instance& instance, bool mirrored) {
        // The depth is that of the instance's origin, not of its nearest point.
        seen_.push_back({&mesh, instance, (view * instance.model[3]).z, mirrored, seen_.size()});
    });
    if (seen_.empty()) return;
    // Larger view z is farther and goes first. Being stable, the sort keeps equal depths in the
    // order gathered, so they do not swap from frame to frame.
    std::stable_sort(seen_.begin(), seen_.end(),
                     [](const Seen& a, const Seen& b) { return a.depth > b.depth; });
    Begin(viewProjection);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawRuns();
    // glClear obeys the depth mask too, so leaving it off would keep a later clear from resetting
    // the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// Runs of one mesh (and one winding) in seen_ are one call each; the order between them is kept.
void MeshPass::DrawRuns() {
    instances_.clear();
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        instances_.push_back(seen_[i].instance);
        // The test for the end comes first, so seen_[i + 1] is never read past the list. Meshes A,
        // A, B, A make three calls, of 2, 1 and 1 instances: joining the last A to the first two
        // would break the depth order.
        if (i + 1 == seen_.size() || seen_[i + 1].mesh != seen_[i].mesh ||
            seen_[i + 1].mirrored != seen_[i].mirrored) {
            DrawInstances(*seen_[i].mesh, instances_, seen_[i].mirrored);
            instances_.clear();
        }
    }
}

void MeshPass::DrawParticles(const engine::Camera& camera, const glm::mat4& viewProjection) {
    // Borrows the list DrawRuns uses, to reuse its storage; the two passes never need it at the
    // same time.
    std::vector<Instance>& particles = instances_;
    particles.clear();
    // The built-in quad faces -z: turned with the camera, it faces the camera wherever it is.
    const glm::mat4 facing = glm::mat4_cast(camera.transform().rotation());
    engine::ParticleSystem::allEnabledInto(particleSystems_);
    for (const engine::ParticleSystem* system : particleSystems_) {
        if (!(camera.cullingMask & engine::Layers::Mask(system->gameObject().layer()))) continue;
        for (const engine::Particle& p : system->particles()) {
            // glm::mat4(p.size) puts the size on the whole diagonal, w included. Replacing column
            // 3 sets the position and brings w back to 1; with a size of 0.2, the first three
            // columns stay camera axes of length 0.2.
            glm::mat4 model = facing * glm::mat4(p.size);
            model[3] = glm::vec4(p.position, 1.0f);
            particles.push_back({model, {p.color.r, p.color.g, p.color.b, p.color.a}});
        }
    }
    if (particles.empty()) return;
    Begin(viewProjection, true);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Particles are not sorted by depth: they blend in the order of their systems and lists.
    DrawInstances(engine::GetBuiltinMesh(engine::BuiltinMesh::Quad), particles);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

}  // namespace platform
