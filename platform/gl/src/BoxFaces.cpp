#include "platform/gl/BoxFaces.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {
namespace {

// A corner of the unit box by its sign bits: bit k set when the corner is on the + side of axis k.
glm::vec3 Corner(int bits) {
    return {bits & 1 ? 0.5f : -0.5f, bits & 2 ? 0.5f : -0.5f, bits & 4 ? 0.5f : -0.5f};
}

struct Face {
    int axis;
    bool plus;
};

// The face's corners in order around it.
std::array<int, 4> Around(const Face& face) {
    const int u = (face.axis + 1) % 3, v = (face.axis + 2) % 3;
    const int base = face.plus ? 1 << face.axis : 0;
    return {base, base | 1 << u, base | 1 << u | 1 << v, base | 1 << v};
}

glm::vec3 Normal(const Face& face) {
    glm::vec3 n(0.0f);
    n[face.axis] = face.plus ? 1.0f : -1.0f;
    return n;
}

// The corner of `face` that no other chosen face has: across each other chosen face's axis from it.
int OwnCorner(const Face& face, const Face* faces, int count) {
    int bits = face.plus ? 1 << face.axis : 0;
    for (int i = 0; i < count; ++i)
        if (faces[i].axis != face.axis && !faces[i].plus) bits |= 1 << faces[i].axis;
    return bits;
}

engine::MeshData Build(const Face* faces, int count) {
    engine::MeshData mesh;
    std::array<int, 8> vertexOf;
    vertexOf.fill(-1);
    const auto vertex = [&](int corner, const glm::vec3& normal) {
        if (vertexOf[corner] < 0) {
            vertexOf[corner] = static_cast<int>(mesh.positions.size());
            mesh.positions.push_back(Corner(corner));
            mesh.normals.push_back(normal);
            mesh.uvs.push_back(glm::vec2(0.5f));
        }
        return static_cast<std::uint32_t>(vertexOf[corner]);
    };
    // The faces' own corners first, so each is made with its face's normal.
    for (int i = 0; i < count; ++i)
        vertex(OwnCorner(faces[i], faces, count), Normal(faces[i]));
    for (int i = 0; i < count; ++i) {
        const std::array<int, 4> around = Around(faces[i]);
        const int own = OwnCorner(faces[i], faces, count);
        int k = 0;
        while (around[k] != own)
            ++k;
        // Split along the diagonal through the own corner, which ends both triangles.
        for (int step = 1; step <= 2; ++step) {
            int a = around[(k + step) % 4], b = around[(k + step + 1) % 4];
            const glm::vec3 turn =
                glm::cross(Corner(b) - Corner(a), Corner(own) - Corner(a));  // along the normal
            if (glm::dot(turn, Normal(faces[i])) < 0.0f) std::swap(a, b);
            mesh.indices.insert(mesh.indices.end(), {vertex(a, Normal(faces[i])), vertex(b, Normal(faces[i])),
                                                     static_cast<std::uint32_t>(vertexOf[own])});
        }
    }
    mesh.boundsMin = glm::vec3(-0.5f);
    mesh.boundsMax = glm::vec3(0.5f);
    return mesh;
}

// 0 none, 1 the + face, 2 the - face of one axis, from the eye's coordinate along it.
int Side(float eye, float plane) {
    return eye > plane ? 1 : eye < -plane ? 2 : 0;
}

}  // namespace

BoxFaces::BoxFaces() {
    for (int index = 1; index < 27; ++index) {
        Face faces[3];
        int count = 0;
        for (int axis = 0, rest = index; axis < 3; ++axis, rest /= 3)
            if (rest % 3) faces[count++] = {axis, rest % 3 == 1};
        meshes_[index] = Build(faces, count);
    }
}

const engine::MeshData* BoxFaces::Toward(const glm::mat4& model, const Eye& eye) const {
    const glm::mat3 basis(model);
    const float det = glm::determinant(basis);
    const glm::mat3 inverse = glm::inverse(basis);
    // The eye in the box's own space, where the faces are the planes at +-0.5; for an orthographic
    // view, the direction towards the eye, and the planes pass through the centre.
    const glm::vec3 local =
        eye.orthographic ? inverse * -eye.forward : inverse * (eye.position - glm::vec3(model[3]));
    if (det == 0.0f || !std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z))
        return &engine::GetBuiltinMesh(engine::BuiltinMesh::Box);
    const float plane = eye.orthographic ? 0.0f : 0.5f;
    const int index = Side(local.x, plane) + 3 * Side(local.y, plane) + 9 * Side(local.z, plane);
    return index ? &meshes_[index] : nullptr;
}

bool BoxFaces::Holds(const engine::MeshData* mesh) const {
    const std::less<const engine::MeshData*> before;
    return !before(mesh, &meshes_.front()) && !before(&meshes_.back(), mesh);
}

}  // namespace platform
