/*
 * Checks the geometry of the built-in meshes, then follows one renderer's material through
 * sharing, copying and replacement. The mesh half holds the generated vertex data against a table
 * of expected half-sizes and needs no game objects. The material half is a single chain: the own
 * material made from the shared one is edited, cloned along with its object and finally replaced,
 * so each step relies on the state left by the one before.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "EngineFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::BuiltinMesh;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

struct Shape {
    BuiltinMesh kind;
    const char* name;
    glm::vec3 boundsMax;  // the bounds are symmetric about the origin except the flat ones
    // Switches on the outward test, which a flat shape cannot pass: its plane goes through the
    // origin, so the dot product there would be 0.
    bool closed;
};

const Shape kShapes[] = {
    {BuiltinMesh::Box, "Box", {0.5f, 0.5f, 0.5f}, true},
    {BuiltinMesh::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, true},
    {BuiltinMesh::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}, true},
    {BuiltinMesh::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}, true},
    {BuiltinMesh::Plane, "Plane", {5.0f, 0.0f, 5.0f}, false},
    {BuiltinMesh::Quad, "Quad", {0.5f, 0.5f, 0.0f}, false},
};

}  // namespace

TEST(MeshTest, BuiltinMeshesHaveTheirSizeAndFaceOutwards) {
    for (const Shape& s : kShapes) {
        const engine::MeshData& mesh = engine::GetBuiltinMesh(s.kind);
        ASSERT_FALSE(mesh.indices.empty()) << s.name;
        // The triangle loop reads i + 1 and i + 2, so a count that is no multiple of 3 would run
        // past the end.
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << s.name;
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << s.name;
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size()) << s.name;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.boundsMax[axis], s.boundsMax[axis], 1e-5f) << s.name << " axis " << axis;
            EXPECT_NEAR(mesh.boundsMin[axis], -s.boundsMax[axis], 1e-5f) << s.name << " axis " << axis;
        }
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            ASSERT_LT(std::max({a, b, c}), mesh.positions.size()) << s.name;
            const glm::vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
            const glm::vec3 face = glm::cross(pb - pa, pc - pa);
            // The three normals are summed because they differ from corner to corner on a curved
            // shape. A triangle without area has a zero cross product and fails too.
            EXPECT_GT(glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0.0f)
                << s.name << " triangle " << i / 3 << " is wound against its normals";
            if (s.closed) {
                // The corner sum points from the origin towards the triangle's middle. On the box
                // side x = 0.5 it has x = 1.5, and the outward cross product is (1, 0, 0), giving
                // 1.5.
                EXPECT_GT(glm::dot(face, pa + pb + pc), 0.0f)
                    << s.name << " triangle " << i / 3 << " faces inwards";
            }
        }
        for (const glm::vec3& n : mesh.normals)
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f) << s.name;
    }
    EXPECT_EQ(engine::GetBuiltinMesh(BuiltinMesh::Quad).normals[0], glm::vec3(0, 0, -1))
        << "faces the camera";
    EXPECT_TRUE(engine::GetBuiltinMesh(BuiltinMesh::None).positions.empty());
    EXPECT_TRUE(engine::GetBuiltinMesh(static_cast<BuiltinMesh>(42)).positions.empty());
}

class MeshRendererTest : public EngineTest {};

TEST_F(MeshRendererTest, OwnMaterialIsACopyTheRendererKeepsToItself) {
    Material yellow(engine::Color::Yellow());
    GameObject& frame = GameObject::Create("Frame");
    frame.AddComponent<engine::MeshFilter>().mesh = BuiltinMesh::Box;
    MeshRenderer& renderer = frame.AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.color(), engine::Color::White()) << "no material draws white";
    renderer.SetMaterial(&yellow);
    // Six sides of two triangles with three corners each.
    EXPECT_EQ(renderer.mesh().indices.size(), 36u);

    Material* own = renderer.material();
    ASSERT_NE(own, &yellow);
    EXPECT_EQ(renderer.material(), own) << "made once";
    own->color.a = 0.25f;
    EXPECT_EQ(yellow.color.a, 1.0f) << "the shared material is untouched";
    EXPECT_EQ(renderer.color().a, 0.25f);

    GameObject& copy = engine::Instantiate(frame);
    MeshRenderer& copied = *copy.GetComponent<MeshRenderer>();
    // Reads the field, since calling material() could make the copy at that moment and hide a
    // clone that still shared it.
    ASSERT_NE(copied.sharedMaterial.Get(), own) << "the copy has an own material of its own";
    EXPECT_EQ(copied.color().a, 0.25f);

    // Taken while the copy is alive: SetMaterial destroys it, and after that own may not be
    // dereferenced.
    engine::Ref<Material> kept(own);
    renderer.SetMaterial(&yellow);
    EXPECT_EQ(renderer.color(), engine::Color::Yellow());
    EXPECT_NE(renderer.material(), own);
    EXPECT_FALSE(kept) << "the replaced copy is gone, and Refs to it say so";
}
