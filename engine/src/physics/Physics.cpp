/*
 * Holds one process-wide matrix of which layers may touch, and passes ray casts and transform
 * syncs on to the current world's PhysicsWorld. Row l is a bit mask in which bit m is set while
 * layers l and m may touch. Every change writes both rows of a pair, because the contact step
 * tests a pair from one side only. The matrix is changed pair by pair in code or replaced whole
 * from JSON settings, and the contact step reads it through LayerCollisionMask, so a change counts
 * from the next step.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <optional>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonText.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "physics/PhysicsWorld.h"

namespace engine {
namespace {

using LayerMatrix = std::array<unsigned, Layers::kCount>;

// Built on first use with every bit set, so all layers touch until something says otherwise.
LayerMatrix& matrix() {
    static LayerMatrix m = [] {
        LayerMatrix all;
        all.fill(Layers::kEverything);
        return all;
    }();
    return m;
}

bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

// A layer as a settings file gives it: its name, or its number.
std::optional<int> ReadLayer(const nlohmann::json& value, std::string& problem) {
    // On failure `problem` holds the reason without file or entry, which ApplySettings puts in
    // front.
    if (value.is_string()) {
        const int layer = Layers::NameToLayer(value.get<std::string>());
        if (layer < 0) problem = "no layer is named \"" + value.get<std::string>() + "\"";
        return layer < 0 ? std::nullopt : std::optional<int>(layer);
    }
    if (value.is_number_integer()) {
        // Read as 64 bits so that the range is checked before narrowing to int; a number such as
        // 3.0 is not an integer here and falls through to the last error.
        const long long layer = value.get<long long>();
        if (layer < 0 || layer >= Layers::kCount) {
            problem = "layer " + std::to_string(layer) + " is not one of 0 to 31";
            return std::nullopt;
        }
        return static_cast<int>(layer);
    }
    problem = "a layer is a name or a number, not " + value.dump();
    return std::nullopt;
}

bool ApplySettings(const nlohmann::json& json, std::string_view fileName, std::string& error) {
    const std::string where(fileName);
    if (!json.is_object()) {
        error = where + ": the physics settings are an object";
        return false;
    }
    const auto pairs = json.find("layersThatNeverTouch");
    if (pairs == json.end()) {
        error = where + ": layersThatNeverTouch is missing";
        return false;
    }
    if (!pairs->is_array()) {
        error = where + ": layersThatNeverTouch is a list of pairs of layers";
        return false;
    }
    // Read whole before anything is applied: a bad file changes nothing.
    LayerMatrix read;
    // Starts from everything touching, not from the current matrix, so a successful load also
    // drops earlier IgnoreLayerCollision calls.
    read.fill(Layers::kEverything);
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const nlohmann::json& pair = (*pairs)[i];
        const std::string entry = where + ": layersThatNeverTouch[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2) {
            error = entry + ": a pair is two layers, not " + pair.dump();
            return false;
        }
        std::string problem;
        const std::optional<int> a = ReadLayer(pair[0], problem);
        // The second layer is read only if the first was good, so `problem` names the first fault.
        const std::optional<int> b = a ? ReadLayer(pair[1], problem) : std::nullopt;
        if (!a || !b) {
            error = entry + ": " + problem;
            return false;
        }
        // The pair [3, 5] clears bit 5 in row 3 and bit 3 in row 5; [3, 3] clears one bit twice,
        // and layer 3 then ignores itself.
        read[*a] &= ~Layers::Mask(*b);
        read[*b] &= ~Layers::Mask(*a);
    }
    matrix() = read;
    return true;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    return PhysicsWorld::Of(World::Current()).Raycast(ray, hit, maxDistance, layerMask);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Of(World::Current()).Sync();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // An out-of-range layer leaves the matrix untouched, without an error.
    if (!InRange(layer1) || !InRange(layer2)) return;
    LayerMatrix& m = matrix();
    if (ignore) {
        m[layer1] &= ~Layers::Mask(layer2);
        m[layer2] &= ~Layers::Mask(layer1);
    } else {
        m[layer1] |= Layers::Mask(layer2);
        m[layer2] |= Layers::Mask(layer1);
    }
}

// An out-of-range layer gives false, the same answer as for a pair that may touch.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return InRange(layer1) && InRange(layer2) && (matrix()[layer1] & Layers::Mask(layer2)) == 0;
}

// An out-of-range layer gets an empty mask: it touches nothing.
unsigned Physics::LayerCollisionMask(int layer) {
    return InRange(layer) ? matrix()[layer] : 0u;
}

void Physics::ResetLayerCollisions() {
    matrix().fill(Layers::kEverything);
}

bool Physics::LoadSettings(const std::filesystem::path& file, std::string_view fileName, std::string& error) {
    const auto json = JsonText::ParseFile(file, fileName, error);
    // When parsing fails, ApplySettings is not run and the matrix stays as it was.
    return json && ApplySettings(*json, fileName, error);
}

bool Physics::ReadSettings(std::string_view text, std::string_view fileName, std::string& error) {
    const auto json = JsonText::Parse(text, fileName, error);
    return json && ApplySettings(*json, fileName, error);
}

void InstallPhysics(World& world) {
    PhysicsWorld::Of(world);
}

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
}

}  // namespace engine
