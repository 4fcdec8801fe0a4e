// A box sent with only its camera-facing faces must show exactly what culling the whole box would
// have kept, shaded flat from the right vertex. The whole built-in box is the judge.
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/render/Mesh.h>
#include <platform/gl/BoxFaces.h>

using platform::BoxFaces;

namespace {

using Normals = std::set<std::tuple<int, int, int>>;

std::tuple<int, int, int> Key(const glm::vec3& n) {
    return {static_cast<int>(std::lround(n.x)), static_cast<int>(std::lround(n.y)),
            static_cast<int>(std::lround(n.z))};
}

glm::vec3 At(const glm::mat4& model, const glm::vec3& p) {
    return glm::vec3(model * glm::vec4(p, 1.0f));
}

// The faces of the whole box that face the eye once placed by `model`, and those seen so nearly
// edge-on (within 0.06 degrees) that they cover nothing either way: a triangle's outside is along
// cross(b - a, c - a), turned round by a mirroring model.
struct Facing {
    Normals faces, edgeOn;
};
Facing FacingFaces(const glm::mat4& model, const BoxFaces::Eye& eye) {
    const engine::MeshData& box = engine::GetBuiltinMesh(engine::BuiltinMesh::Box);
    const float mirror = glm::determinant(glm::mat3(model)) < 0.0f ? -1.0f : 1.0f;
    Facing facing;
    for (std::size_t t = 0; t < box.indices.size(); t += 3) {
        const glm::vec3 a = At(model, box.positions[box.indices[t]]);
        const glm::vec3 b = At(model, box.positions[box.indices[t + 1]]);
        const glm::vec3 c = At(model, box.positions[box.indices[t + 2]]);
        const glm::vec3 outside = glm::normalize(mirror * glm::cross(b - a, c - a));
        const glm::vec3 towardsEye = glm::normalize(eye.orthographic ? -eye.forward : eye.position - a);
        const float cosine = glm::dot(outside, towardsEye);
        if (std::abs(cosine) < 1e-3f)
            facing.edgeOn.insert(Key(box.normals[box.indices[t]]));
        else if (cosine > 0.0f)
            facing.faces.insert(Key(box.normals[box.indices[t]]));
    }
    return facing;
}

// The faces a cut mesh draws, by the normal its triangles' last vertices carry.
Normals DrawnFaces(const engine::MeshData* mesh) {
    Normals drawn;
    if (!mesh) return drawn;
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3)
        drawn.insert(Key(mesh->normals[mesh->indices[t + 2]]));
    return drawn;
}

glm::mat4 Placed(const glm::vec3& at, const glm::vec3& degrees, const glm::vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = glm::rotate(m, glm::radians(degrees.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(degrees.x), {1, 0, 0});
    m = glm::rotate(m, glm::radians(degrees.z), {0, 0, 1});
    return glm::scale(m, scale);
}

}  // namespace

TEST(BoxFacesTest, KeepsExactlyTheFacesCullingWouldKeep) {
    const BoxFaces faces;
    const struct {
        const char* what;
        glm::mat4 model;
    } models[] = {
        {"the unit box", glm::mat4(1.0f)},
        {"a crowd member's leg, pitched", Placed({1, 0.18f, 8}, {35, 0, 0}, {0.12f, 0.36f, 0.12f})},
        {"turned every way and stretched", Placed({-2, 1, 3}, {20, 40, -65}, {0.5f, 2, 1.5f})},
        {"mirrored in x, as half a crowd is", Placed({0.5f, 0, 2}, {10, -30, 0}, {-1, 1, 1})},
        {"mirrored and stretched", Placed({0, 0, 0}, {-50, 100, 15}, {-0.3f, 0.2f, 0.9f})},
    };
    // Eyes off a face, an edge, a corner, straight above, and far, in every direction.
    std::vector<BoxFaces::Eye> eyes;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                if (!x && !y && !z) continue;
                const glm::vec3 way = glm::normalize(glm::vec3(x, y + 0.3f * z, z - 0.2f * x));
                eyes.push_back({way * 7.0f + glm::vec3(0.1f, 0.2f, 0.3f), -way, false});
                eyes.push_back({glm::vec3(0.0f), way, true});
            }
    eyes.push_back({{0, 42, -16}, glm::normalize(glm::vec3(0, -42, 25)), false});  // the game's sort of view
    for (const auto& m : models)
        for (const BoxFaces::Eye& eye : eyes) {
            const engine::MeshData* mesh = faces.Toward(m.model, eye);
            ASSERT_TRUE(!mesh || faces.Holds(mesh)) << m.what;
            const Facing facing = FacingFaces(m.model, eye);
            Normals drawn = DrawnFaces(mesh);
            for (const auto& face : facing.edgeOn)
                drawn.erase(face);
            EXPECT_EQ(drawn, facing.faces)
                << m.what << ", eye at (" << eye.position.x << ", " << eye.position.y << ", "
                << eye.position.z << ")" << (eye.orthographic ? " looking orthographically" : "");
        }
}

TEST(BoxFacesTest, EveryFaceIsWholeWoundOutwardsAndShadedFromItsOwnCorner) {
    const BoxFaces faces;
    const BoxFaces::Eye corner{{3, 4, -5}, {0, 0, 1}, false};
    const engine::MeshData* mesh = faces.Toward(glm::mat4(1.0f), corner);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->positions.size(), 7u) << "three faces share their corners";
    std::set<std::uint32_t> lastCorners;
    std::vector<float> area(3, 0.0f);
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const glm::vec3& a = mesh->positions[mesh->indices[t]];
        const glm::vec3& b = mesh->positions[mesh->indices[t + 1]];
        const glm::vec3& c = mesh->positions[mesh->indices[t + 2]];
        const glm::vec3& normal = mesh->normals[mesh->indices[t + 2]];
        const glm::vec3 turn = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(turn, normal), 0.0f) << "triangle " << t / 3 << " wound as the built-in box is";
        for (const glm::vec3* p : {&a, &b, &c})
            EXPECT_NEAR(glm::dot(*p, normal), 0.5f, 1e-6f) << "triangle " << t / 3 << " lies on its face";
        for (int k = 0; k < 3; ++k)
            if (normal[k] != 0.0f) area[k] += 0.5f * glm::length(turn);
        lastCorners.insert(mesh->indices[t + 2]);
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(area[k], 1.0f, 1e-6f) << "the face across axis " << k << " covered once";
    EXPECT_EQ(lastCorners.size(), 3u) << "one last corner per face, none shared";
}

TEST(BoxFacesTest, AnEyeInsideSeesNothingAndAFlattenedBoxIsLeftWhole) {
    const BoxFaces faces;
    const BoxFaces::Eye inside{{0.1f, -0.2f, 0.3f}, {0, 0, 1}, false};
    EXPECT_EQ(faces.Toward(glm::mat4(1.0f), inside), nullptr);
    const BoxFaces::Eye edgeOn{{0, 0, 0}, {1, 0, 0}, true};
    EXPECT_EQ(DrawnFaces(faces.Toward(glm::mat4(1.0f), edgeOn)), (Normals{{-1, 0, 0}}))
        << "faces seen exactly edge-on cover nothing";
    // A box of no depth still shows its front as a flat square: only the GPU can judge that.
    const glm::mat4 flat = glm::scale(glm::mat4(1.0f), {1, 1, 0});
    const BoxFaces::Eye front{{0, 0, -5}, {0, 0, 1}, false};
    EXPECT_EQ(faces.Toward(flat, front), &engine::GetBuiltinMesh(engine::BuiltinMesh::Box));
}
