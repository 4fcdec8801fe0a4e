#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// The built-in meshes a MeshFilter names, as vertex data for the window's renderer. Object space,
// centred on the origin, y up:
//   Box       1 x 1 x 1, flat faces
//   Sphere    diameter 1
//   Capsule   height 2 along y, diameter 1 (half spheres centred at y = +-0.5)
//   Cylinder  height 2 along y, diameter 1, flat ends
//   Plane     10 x 10 in x and z, facing +y
//   Quad      1 x 1 in x and y, facing -z (towards a camera that looks along +z)
// Triangles list three indices each, wound so that cross(b - a, c - a) points along the surface
// normal: clockwise seen from outside in our left-handed space (see Camera::projectionMatrix).
namespace engine {

enum class BuiltinMesh {  // data files give the number
    None = 0,
    Box = 1,
    Sphere = 2,
    Capsule = 3,
    Cylinder = 4,
    Plane = 5,
    Quad = 6,
};

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // unit length, one per position
    std::vector<glm::vec2> uvs;      // one per position, 0..1
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// The mesh of that kind, made on first use and kept for the program; empty for None and for
// numbers outside the enumeration.
const MeshData& GetBuiltinMesh(BuiltinMesh kind);
bool IsBuiltinMesh(BuiltinMesh kind);  // one of the enumerators, None included

}  // namespace engine
