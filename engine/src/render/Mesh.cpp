/*
 * Generates the built-in shapes in code, once, and hands out references to the stored results.
 * Each Make function feeds a MeshBuilder through Face, Revolve or Disc, which add vertices first
 * and then join them by index. The builder settles each triangle's winding from the vertex
 * normals, so the shape functions need correct normals but not a particular corner order. Finish
 * then works out the bounds and gives up the data.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole on a sphere

// Collects one mesh. The three vertex arrays grow together, so one index addresses position,
// normal and uv alike.
class MeshBuilder {
public:
    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
        mesh_.positions.push_back(position);
        // The normal needs a direction but not unit length; a zero vector cannot be normalised.
        mesh_.normals.push_back(glm::normalize(normal));
        mesh_.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
    }

    // Winds the triangle to face along its vertices' normals; drops it if it has no area (the
    // poles of a sphere).
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = mesh_.positions;
        const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        // The squared cross product is compared with a small threshold rather than zero, because
        // sin(pi) in floats is not exactly 0 and the bottom pole's ring keeps a tiny radius.
        if (glm::dot(face, face) < 1e-12f) return;
        const glm::vec3 normals = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
        // The box's top face shows the swap: from its first corner the edges are (1, 0, 0) and (1,
        // 0, 1), their cross product is (0, -1, 0), and against the summed normals (0, 3, 0) that
        // gives -3, so b and c change places.
        if (glm::dot(face, normals) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {  // a-b-c-d around
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    MeshData Finish() {
        // An empty mesh has no first point to start from and keeps its default bounds.
        if (!mesh_.positions.empty()) {
            mesh_.boundsMin = mesh_.boundsMax = mesh_.positions.front();
            for (const glm::vec3& p : mesh_.positions) {
                mesh_.boundsMin = glm::min(mesh_.boundsMin, p);
                mesh_.boundsMax = glm::max(mesh_.boundsMax, p);
            }
        }
        // A member is not moved out on return by itself, hence the explicit move. The builder is
        // spent afterwards, so call this once.
        return std::move(mesh_);
    }

private:
    MeshData mesh_;
};

// A flat rectangle: centre, two half-edge vectors, facing `normal`.
void Face(MeshBuilder& m, const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v,
          const glm::vec3& normal) {
    const std::uint32_t a = m.Vertex(centre - u - v, normal, {0, 0});
    const std::uint32_t b = m.Vertex(centre + u - v, normal, {1, 0});
    const std::uint32_t c = m.Vertex(centre + u + v, normal, {1, 1});
    const std::uint32_t d = m.Vertex(centre - u + v, normal, {0, 1});
    m.Quad(a, b, c, d);
}

// One point of a profile turned about the y axis: distance from the axis, height, and the normal
// in the profile's plane (outwards, up).
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

// Turns the profile (top to bottom) about the y axis; the seam is doubled so uvs run 0..1.
void Revolve(MeshBuilder& m, const std::vector<ProfilePoint>& profile, float vTop, float vBottom) {
    // Vertex indices of the ring above and the ring being made; only these two are needed to
    // stitch a strip.
    std::vector<std::uint32_t> previous, current;
    for (std::size_t k = 0; k < profile.size(); ++k) {
        const ProfilePoint& p = profile[k];
        // v follows the point's place in the profile, not its height, and dividing by size - 1
        // means a profile needs at least two points.
        const float v =
            vTop + (vBottom - vTop) * static_cast<float>(k) / static_cast<float>(profile.size() - 1);
        current.clear();
        for (int s = 0; s <= kSegments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            const float c = std::cos(angle), sn = std::sin(angle);
            current.push_back(m.Vertex({p.radius * c, p.y, p.radius * sn},
                                       {p.normal.x * c, p.normal.y, p.normal.x * sn},
                                       {static_cast<float>(s) / kSegments, v}));
        }
        // The first ring has nothing above it to join. Each later one adds 24 quads; where a ring
        // has shrunk to a pole, one triangle of each quad collapses and is dropped.
        if (k > 0)
            for (int s = 0; s < kSegments; ++s)
                m.Quad(previous[s], previous[s + 1], current[s + 1], current[s]);
        std::swap(previous, current);
    }
}

// A flat disc at height y facing up (+1) or down (-1).
void Disc(MeshBuilder& m, float y, float radius, float facing) {
    // The disc has its own vertices even where its rim meets a cylinder's side, since the two need
    // different normals for a hard edge.
    const glm::vec3 normal(0, facing, 0);
    const std::uint32_t centre = m.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int s = 0; s <= kSegments; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        const float c = std::cos(angle), sn = std::sin(angle);
        rim.push_back(m.Vertex({radius * c, y, radius * sn}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * sn}));
    }
    // The same order serves both facings, because Triangle turns the winding to match the normal.
    for (int s = 0; s < kSegments; ++s)
        m.Triangle(centre, rim[s], rim[s + 1]);
}

// A quarter circle of the given radius about height `centreY`, from angle `from` to `to`
// (0 = straight up, pi/2 = outwards, pi = straight down).
void Arc(std::vector<ProfilePoint>& profile, float radius, float centreY, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float phi = from + (to - from) * static_cast<float>(i) / steps;
        profile.push_back(
            {radius * std::sin(phi), centreY + radius * std::cos(phi), {std::sin(phi), std::cos(phi)}});
    }
}

MeshData MakeBox() {
    MeshBuilder m;
    const float h = 0.5f;
    // Faces share no vertices, so each corner exists three times with three normals: 24 vertices
    // in all. On the four side faces the second half-edge points up, which keeps v running
    // upwards.
    Face(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    Face(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
    Face(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    Face(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
    Face(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
    Face(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    return m.Finish();
}

MeshData MakeSphere() {
    MeshBuilder m;
    std::vector<ProfilePoint> profile;
    Arc(profile, 0.5f, 0.0f, 0.0f, glm::pi<float>(), kRings);
    Revolve(m, profile, 1.0f, 0.0f);
    return m.Finish();
}

MeshData MakeCapsule() {
    MeshBuilder m;
    std::vector<ProfilePoint> profile;
    // Two quarter arcs of 9 points each, centred at y = 0.5 and y = -0.5. The first ends and the
    // second starts at radius 0.5 with outward normals, so the strip Revolve puts between them is
    // the straight side. The whole runs from y = 1 to y = -1.
    Arc(profile, 0.5f, 0.5f, 0.0f, glm::half_pi<float>(), kRings / 2);
    Arc(profile, 0.5f, -0.5f, glm::half_pi<float>(), glm::pi<float>(), kRings / 2);
    Revolve(m, profile, 1.0f, 0.0f);
    return m.Finish();
}

MeshData MakeCylinder() {
    MeshBuilder m;
    // Both profile points have a level normal, so the side is shaded round but not bent towards
    // the caps.
    Revolve(m, {{0.5f, 1.0f, {1, 0}}, {0.5f, -1.0f, {1, 0}}}, 1.0f, 0.0f);
    Disc(m, 1.0f, 0.5f, 1.0f);
    Disc(m, -1.0f, 0.5f, -1.0f);
    return m.Finish();
}

MeshData MakePlane() {
    MeshBuilder m;
    // Half-edges of 5 make a 10 by 10 square facing up.
    Face(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
    return m.Finish();
}

MeshData MakeQuad() {
    MeshBuilder m;
    Face(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return m.Finish();
}

}  // namespace

bool IsBuiltinMesh(BuiltinMesh kind) {
    // An enum can hold a number outside its named values, so the range is checked as integers.
    // This relies on None being the lowest value and Quad the highest, with no gaps.
    const int k = static_cast<int>(kind);
    return k >= static_cast<int>(BuiltinMesh::None) && k <= static_cast<int>(BuiltinMesh::Quad);
}

const MeshData& GetBuiltinMesh(BuiltinMesh kind) {
    // Indexed by the enum's value, so the order here has to match it: None, Box, Sphere, Capsule,
    // Cylinder, Plane, Quad. Built on the first call; later calls return the same objects.
    static const std::array<MeshData, 7> meshes = {MeshData{},     MakeBox(),   MakeSphere(), MakeCapsule(),
                                                   MakeCylinder(), MakePlane(), MakeQuad()};
    return IsBuiltinMesh(kind) ? meshes[static_cast<std::size_t>(kind)] : meshes[0];
}

}  // namespace engine
