#include "physics/PhysicsWorld.h"

#include <cmath>
#include <memory>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "physics/ColliderTable.h"

namespace engine {
namespace {

// The ray with a unit direction; false when there is no direction to follow.
bool Normalised(const Ray& ray, Ray& unit) {
    const float length = glm::length(ray.direction);
    if (!std::isfinite(length) || length == 0.0f || !std::isfinite(glm::dot(ray.origin, ray.origin)))
        return false;
    unit.origin = ray.origin;
    unit.direction = ray.direction / length;
    return true;
}

bool OnLayer(const GameObject& object, unsigned layerMask) {
    const int layer = object.layer();
    return layer >= 0 && layer < Layers::kCount && (layerMask & Layers::Mask(layer)) != 0;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (auto* installed = world.GetSystem<PhysicsWorld>()) return *installed;
    auto physics = std::make_shared<PhysicsWorld>(world);
    world.AddSystem(physics);
    return *physics;
}

// ---------------------------------------------------------------------------------------------
// Sync

bool PhysicsWorld::IsStale() const {
    return !synced_ || !world_.inFrame() || syncedFrame_ != world_.frameCount() ||
           syncedVersion_ != ColliderTable::version();
}

void PhysicsWorld::Sync() {
    proxies_.clear();
    bounds_.clear();
    for (Collider* collider : ColliderTable::All())
        if (collider->isActiveAndEnabled()) ReadProxy(*collider);
    grid_.Rebuild(bounds_);
    testedBy_.assign(proxies_.size(), 0);
    query_ = 0;
    synced_ = true;
    syncedFrame_ = world_.frameCount();
    syncedVersion_ = ColliderTable::version();
}

void PhysicsWorld::ReadProxy(Collider& collider) {
    Proxy& proxy = proxies_.emplace_back(&collider);
    const ShapeReading reading = ReadWorldShape(collider, proxy.shape);
    if (!reading.problem.empty()) Warn(collider, reading.problem);
    if (!reading.usable) return proxies_.pop_back();
    const ObjectHandle h = collider.handle();
    proxy.key = static_cast<std::uint64_t>(h.slot) << 32 | h.generation;
    proxy.trigger = collider.isTrigger;
    proxy.hasBody = collider.attachedRigidbody() != nullptr;
    bounds_.push_back(proxy.shape.bounds);
}

// Once per collider: the same bad value would otherwise be reported fifty times a second.
void PhysicsWorld::Warn(const Collider& collider, const std::string& problem) {
    const ObjectHandle h = collider.handle();
    if (!warned_.insert(static_cast<std::uint64_t>(h.slot) << 32 | h.generation).second) return;
    Console::LogWarning(collider.gameObject().Path() + " > " + problem);
}

// ---------------------------------------------------------------------------------------------
// Ray casts

bool PhysicsWorld::Raycast(const Ray& given, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    hit = RaycastHit{};
    Ray ray;
    if (!Normalised(given, ray) || !(maxDistance > 0.0f)) return false;
    if (IsStale()) Sync();
    if (++query_ == 0) {  // wrapped: every stamp could read as this query
        std::fill(testedBy_.begin(), testedBy_.end(), 0);
        query_ = 1;
    }
    const glm::vec3 inverse = 1.0f / ray.direction;
    Nearest nearest{maxDistance};
    for (std::uint32_t index : grid_.large())
        TestProxy(index, ray, inverse, layerMask, nearest);
    const bool walked = grid_.WalkRay(ray, nearest.distance, [&](PhysicsGrid::Items items) {
        for (std::uint32_t i = 0; i < items.count; ++i)
            TestProxy(items.begin[i], ray, inverse, layerMask, nearest);
    });
    if (!walked)
        for (std::uint32_t index = 0; index < proxies_.size(); ++index)
            TestProxy(index, ray, inverse, layerMask, nearest);
    if (nearest.proxy == kNone) return false;
    FillHit(ray, nearest, hit);
    return true;
}

void PhysicsWorld::TestProxy(std::uint32_t index, const Ray& ray, const glm::vec3& inverse,
                             unsigned layerMask, Nearest& nearest) {
    if (testedBy_[index] == query_) return;
    testedBy_[index] = query_;
    const Proxy& proxy = proxies_[index];
    float from = 0.0f, to = nearest.distance;
    if (!ClipRayToBounds(ray, inverse, bounds_[index], from, to)) return;
    if (!proxy.collider->isActiveAndEnabled() || !OnLayer(proxy.collider->gameObject(), layerMask)) return;
    RayHitOnShape onShape;
    if (!RayEntersShape(ray, proxy.shape, nearest.distance, onShape)) return;
    if (onShape.distance >= nearest.distance && nearest.proxy != kNone) return;  // ties go to the first found
    nearest = {onShape.distance, index, onShape.normal};
}

void PhysicsWorld::FillHit(const Ray& ray, const Nearest& nearest, RaycastHit& hit) const {
    Collider& collider = *proxies_[nearest.proxy].collider;
    Rigidbody* body = collider.attachedRigidbody();
    hit.point = ray.GetPoint(nearest.distance);
    hit.normal = nearest.normal;
    hit.distance = nearest.distance;
    hit.collider = Ref<Collider>(collider);
    hit.transform = Ref<Transform>(body ? body->transform() : collider.transform());
}

}  // namespace engine
