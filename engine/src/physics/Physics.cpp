#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    return PhysicsWorld::Of(World::Current()).Raycast(ray, hit, maxDistance, layerMask);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Of(World::Current()).Sync();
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
