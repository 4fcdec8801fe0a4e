/*
 * Gives physics tests a started engine and short ways to place colliders and measure a ray's
 * distance to them.
 */
#pragma once

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <engine/core/Transform.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/Physics.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/SphereCollider.h>
#include <engine/start/EngineStart.h>

#include "EngineFixture.h"

// Shorthands for placing colliders in the current World.
inline engine::GameObject& Place(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                                 const glm::vec3& scale = glm::vec3(1.0f), const char* name = "Body") {
    engine::GameObject& object = engine::GameObject::Create(name);
    // These are local values. They equal world values while the object has no parent, and become
    // relative to the parent if SetParent is later called with false.
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(eulerDegrees);
    object.transform().SetLocalScale(scale);
    return object;
}

inline engine::SphereCollider& Ball(const glm::vec3& position, float radius, const char* name = "Ball") {
    auto& sphere =
        Place(position, glm::vec3(0.0f), glm::vec3(1.0f), name).AddComponent<engine::SphereCollider>();
    sphere.radius = radius;
    return sphere;
}

// Casts from `origin` along `direction`; the hit's distance, or -1 for a miss.
inline float DistanceAlong(const glm::vec3& origin, const glm::vec3& direction,
                           unsigned layerMask = engine::Physics::kDefaultRaycastLayers) {
    engine::RaycastHit hit;
    // The reach is unlimited, so only the layer mask and the shapes decide the result. A real
    // distance is not negative, which keeps -1 free to mean a miss.
    const bool hitSomething = engine::Physics::Raycast(engine::Ray(origin, direction), hit,
                                                       std::numeric_limits<float>::infinity(), layerMask);
    return hitSomething ? hit.distance : -1.0f;
}

// A World with the physics world installed.
class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() {
        // The component types are registered before the engine starts. Both happen in the
        // constructor, so a test body can add colliders and cast rays from its first line.
        engine::RegisterPhysicsComponents();
        engine::StartEngine(world(), engine::EngineSystems::Headless);
    }
};
