/*
 * Forwards static physics calls to the PhysicsWorld of a World and registers the physics component
 * classes by name. Raycast and SyncTransforms act on whichever World is current at the call.
 */
#include "engine/Physics.h"

#include "PhysicsWorld.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    return PhysicsWorld::Of(World::Current()).Raycast(ray, hit, maxDistance, layerMask);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Of(World::Current()).Sync();
}

void InstallPhysics(World& world) {
    // The result is dropped: the call is made for what Of does to the World.
    PhysicsWorld::Of(world);
}

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
}

}  // namespace engine
