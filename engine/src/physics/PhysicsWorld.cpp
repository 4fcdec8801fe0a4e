#include "physics/PhysicsWorld.h"

#include <cmath>
#include <memory>
#include "engine/core/World.h"

#include "core/Prefetch.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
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
    const std::uint64_t bodies = ColliderTable::BodyVersion() + Transform::hierarchyVersion();
    const std::uint64_t layers = GameObject::layersVersion() + 1;
    if (!SameAsLastSync(bodies, layers)) Gather(bodies, layers);
    testedBy_.assign(groups_.size(), 0);
    query_ = 0;
    synced_ = true;
    syncedFrame_ = world_.frameCount();
    syncedVersion_ = ColliderTable::version();
}

// The fields are all that is read: a crowd at rest costs each collider one look at its own object.
bool PhysicsWorld::SameAsLastSync(std::uint64_t bodies, std::uint64_t layers) const {
    if (!gathered_ || ColliderTable::changes() != gatheredChanges_ || bodies != gatheredBodies_ ||
        layers != gatheredLayers_)
        return false;
    // The colliders lie scattered in memory: those a few places on are asked for while these are
    // compared.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        if (i + kAhead < seen_.size()) {
            // Its switches and shape fields: the 32 bytes from `enabled` on, in every kind; of a
            // disabled one only the switch is read.
            const Seen& later = seen_[i + kAhead];
            const char* at = reinterpret_cast<const char*>(&later.collider->enabled);
            __builtin_prefetch(at);
            if (later.enabled) __builtin_prefetch(at + 31);
        }
        const Seen& seen = seen_[i];
        const Collider& collider = *seen.collider;
        if (collider.enabled != seen.enabled) return false;
        if (!seen.enabled) continue;
        if (collider.isTrigger != seen.trigger || collider.center != seen.center ||
            ShapeFields(collider, seen.shape()) != seen.fields)
            return false;
    }
    return true;
}

void PhysicsWorld::Gather(std::uint64_t bodies, std::uint64_t layers) {
    // Taken first: a warning's listeners may move things during the walk, and the next sync must
    // then gather again.
    gatheredChanges_ = ColliderTable::changes();
    gatheredBodies_ = bodies;
    gatheredLayers_ = layers;
    const GameObject* lastObject = nullptr;
    std::vector<ColliderEntry>& entries = ColliderTable::All();
    const std::vector<std::uint32_t>& awake = ColliderTable::Awake();
    // Sized for every awake collider and cut to those taken at the end: the lists are written
    // in place, each step's growth costing only what the last step's end cut off.
    proxies_.resize(awake.size());
    flags_.resize(awake.size());
    bounds_.resize(awake.size());
    groups_.resize(awake.size());
    groupBounds_.resize(awake.size());
    groupLayers_.resize(awake.size());
    seen_.resize(awake.size());
    std::uint32_t taken = 0, grouped = 0, looked = 0;
    lastRead_.transform = nullptr;
    // The awake list holds exactly the colliders of objects active in a running scene (outside an
    // activation in progress, where a query still checks each candidate itself), so of each only
    // its own fields are read here; its transform and object only when they changed.
    // Colliders and their transforms lie scattered in memory: those a few places on are asked for
    // while these are read, the transform once its collider (which names it) is in.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < awake.size(); ++i) {
        if (i + 2 * kAhead < awake.size())
            PrefetchBytes(entries[awake[i + 2 * kAhead]].collider, 2 * kCacheLine);
        if (i + kAhead < awake.size())
            PrefetchBytes(&entries[awake[i + kAhead]].collider->transform(), 4 * kCacheLine);
        ColliderEntry& entry = entries[awake[i]];
        Collider& collider = *entry.collider;
        Seen& seen = seen_[looked++];
        seen.collider = &collider;
        seen.kind = static_cast<std::uint8_t>(collider.shape());
        seen.enabled = collider.enabled;
        if (!collider.enabled) continue;
        seen.trigger = collider.isTrigger;
        seen.center = collider.center;
        seen.fields = ShapeFields(collider, seen.shape());
        if (entry.bodiesAt != bodies) {
            const Rigidbody* body = collider.attachedRigidbody();
            const ObjectHandle h = body ? body->handle() : ObjectHandle{};
            entry.bodyKey = body ? static_cast<std::uint64_t>(h.slot) << 32 | h.generation : 0;
            entry.bodiesAt = bodies;
        }
        if (entry.layersAt != layers) {
            const int layer = collider.gameObject().layer();
            entry.layer = static_cast<std::uint8_t>(layer >= 0 && layer < Layers::kCount ? layer : 0);
            entry.layersAt = layers;
        }
        Refresh(entry, seen.fields);
        if (!entry.usable) continue;
        const Bounds& bounds = entry.shape.bounds;
        if (&collider.gameObject() == lastObject) {
            ++groups_[grouped - 1].count;
            Bounds& around = groupBounds_[grouped - 1];
            around = {glm::min(around.min, bounds.min), glm::max(around.max, bounds.max)};
        } else {
            lastObject = &collider.gameObject();
            groups_[grouped] = {taken, 1};
            groupBounds_[grouped] = bounds;
            groupLayers_[grouped] = entry.layer;
            ++grouped;
        }
        proxies_[taken] = {&collider, &entry};
        flags_[taken] = {entry.bodyKey, collider.isTrigger};
        bounds_[taken] = bounds;
        ++taken;
    }
    proxies_.resize(taken);
    flags_.resize(taken);
    bounds_.resize(taken);
    groups_.resize(grouped);
    groupBounds_.resize(grouped);
    groupLayers_.resize(grouped);
    grid_.Rebuild(groupBounds_, groupLayers_);
    gathered_ = true;
    ++gatherings_;
}

// The shape is read again only when the transform moved or the collider's own fields changed;
// when the object only moved (a crowd's usual step), it is placed again from what was read.
// Reading brings the transform's cache up to date, so its next change tells the collider again.
void PhysicsWorld::Refresh(ColliderEntry& entry, const glm::vec4& fields) {
    Collider& collider = *entry.collider;
    const bool sameFields = entry.center == collider.center && entry.fields == fields;
    if (!entry.moved && sameFields) return;
    if (sameFields && entry.usable) {
        // An object's colliders come one after another: its placement is read once for all.
        const Transform& transform = collider.transform();
        if (lastRead_.transform != &transform)
            lastRead_ = {&transform, transform.position(), transform.rotation(), transform.lossyScale()};
        if (lastRead_.rotation == entry.frame.rotation && lastRead_.lossyScale == entry.frame.lossyScale &&
            PlaceWorldShape(entry.frame, lastRead_.position, entry.shape)) {
            entry.moved = false;
            return;
        }
    }
    lastRead_.transform = nullptr;  // a warning's listeners may move things
    const ShapeReading reading = ReadWorldShape(collider, entry.shape, entry.frame);
    if (!reading.problem.empty()) Warn(collider, reading.problem);
    entry.usable = reading.usable;
    entry.moved = false;
    entry.center = collider.center;
    entry.fields = fields;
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
    // Each group once per query; the stamp is checked here, so a group met again costs no call.
    const auto testGroup = [&](std::uint32_t group) {
        if (testedBy_[group] == query_) return;
        testedBy_[group] = query_;
        const Group& g = groups_[group];
        for (std::uint32_t index = g.first; index < g.first + g.count; ++index)
            TestProxy(index, ray, inverse, layerMask, nearest);
    };
    for (std::uint32_t group : grid_.large())
        testGroup(group);
    const bool walked = grid_.WalkRay(ray, nearest.distance, [&](PhysicsGrid::Items items) {
        for (std::uint32_t i = 0; i < items.count; ++i)
            testGroup(items.begin[i]);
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
    const Proxy& proxy = proxies_[index];
    float from = 0.0f, to = nearest.distance;
    if (!ClipRayToBounds(ray, inverse, bounds_[index], from, to)) return;
    if (!proxy.collider->isActiveAndEnabled() || !OnLayer(proxy.collider->gameObject(), layerMask)) return;
    RayHitOnShape onShape;
    if (!RayEntersShape(ray, proxy.entry->shape, nearest.distance, onShape)) return;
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
