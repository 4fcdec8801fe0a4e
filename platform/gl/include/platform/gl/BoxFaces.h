#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

// BoxFaces: the built-in box cut down to the faces an eye can see. At most three faces of a box
// turn towards an eye, one per axis, and which ones follows from where the eye is in the box's own
// space: an eye beyond the plane of the +x face sees that face, one between the planes of +x and -x
// sees neither. So a box is sent with exactly the faces that back-face culling would have kept,
// and the others are never shaded nor set up. On a software renderer (and on a phone's GPU) a
// crowd's cost is its vertices and triangles; this halves the triangles and, since the kept faces
// share their corners, sends 7 vertices instead of 24 for a box seen from a corner.
//
// The 26 meshes (every non-empty choice of one face or none per axis) are made once. They are
// flat shaded: every triangle ends with a corner that no other face of its mesh ends with, and that
// corner carries the face's normal, so a shader that takes the normal from the last vertex of each
// triangle (GLSL's `flat`, the last-vertex convention of GL and GL ES) lights each face as the
// whole box would. The other corners' normals are not used. Winding is the built-in box's.
namespace platform {

class BoxFaces {
public:
    // Where the faces are seen from: a perspective eye at a point, or an orthographic view looking
    // along a direction.
    struct Eye {
        glm::vec3 position{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        bool orthographic = false;
    };

    BoxFaces();

    // The mesh of the faces of the unit box placed by `model` that face the eye; nullptr when none
    // does (the eye inside the box, or the view edge-on to all of it). A model that flattens the
    // box (no inverse) gets the whole built-in box, left to the GPU's culling.
    const engine::MeshData* Toward(const glm::mat4& model, const Eye& eye) const;

    // Whether `mesh` is one of these meshes, which need the flat shader.
    bool Holds(const engine::MeshData* mesh) const;

private:
    // Index by faces: per axis 0 none, 1 the + face, 2 the - face; x + 3y + 9z. Entry 0 stays empty.
    std::array<engine::MeshData, 27> meshes_;
};

}  // namespace platform
