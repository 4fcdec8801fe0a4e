#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include "platform/gl/GL.h"

#include "platform/gl/BoxFaces.h"
#include "platform/gl/GlProgram.h"

namespace engine {
class Camera;
class MeshRenderer;
class ParticleSystem;
class PoseRenderer;
struct MeshData;
}  // namespace engine

// MeshPass: the MeshRenderers and the PoseRenderers' parts a camera sees, lit by one fixed
// directional light. Opaque ones are drawn first, every renderer or part of one mesh in one
// instanced call (a crowd is a few calls); a pose renderer's boxes go with only the faces that turn
// towards the camera (BoxFaces), one call for each choice of faces, lit once a face;
// see-through ones (material alpha below 1) after them, farthest first, without writing depth.
// Particles of every playing ParticleSystem come last: unlit squares turned to face the camera,
// all of them in one instanced call, blended, without writing depth.
namespace platform {

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    bool Create(std::string& error);
    void DrawOpaque(const engine::Camera& camera, const glm::mat4& viewProjection);
    void DrawTransparent(const engine::Camera& camera, const glm::mat4& viewProjection);
    void DrawParticles(const engine::Camera& camera, const glm::mat4& viewProjection);

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    struct Seen {
        const engine::MeshData* mesh;
        Instance instance;
        float depth;        // along the camera's view, for sorting see-through ones
        bool mirrored;      // a negative scale turns the triangles' winding round
        std::size_t order;  // gathered as the order-th
    };
    struct Batch {
        const engine::MeshData* mesh;
        bool mirrored;
        std::vector<Instance> instances;
    };

    // Calls take(mesh, instance, mirrored) for every renderer and pose renderer part the camera
    // sees, opaque or see-through ones. The pass keeps its lists from frame to frame, so a frame
    // allocates nothing once they have grown to the scene.
    template <class Take>
    void Gather(const engine::Camera& camera, bool transparent, Take&& take);
    const GpuMesh& Upload(const engine::MeshData& mesh);
    // One call for all the instances; mirrored ones (a negative determinant) are drawn with the
    // front face turned round, so culling keeps their outside.
    void DrawInstances(const engine::MeshData& mesh, const std::vector<Instance>& instances,
                       bool mirrored = false);
    void Begin(const glm::mat4& viewProjection, bool unlit = false);
    void DrawRuns();

    GlProgram program_;
    GlProgram facetProgram_;  // for boxFaces_' meshes
    const GlProgram* inUse_ = nullptr;
    BoxFaces boxFaces_;
    GLuint instanceBuffer_ = 0;
    std::map<const engine::MeshData*, GpuMesh> meshes_;  // built-in meshes live for the program
    std::vector<engine::MeshRenderer*> renderers_;
    std::vector<engine::PoseRenderer*> poseRenderers_;
    std::vector<engine::ParticleSystem*> particleSystems_;
    std::vector<Seen> seen_;
    std::vector<Batch> batches_;
    std::vector<Instance> instances_;  // one call's
};

}  // namespace platform
