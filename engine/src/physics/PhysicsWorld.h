#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "physics/ColliderTable.h"
#include "physics/PhysicsGrid.h"
#include "physics/PhysicsShapes.h"

// PhysicsWorld: the frame system behind Physics (Physics.h). It keeps one proxy per active
// collider — the collider and its world shape — and the grid over their objects' bounds (an
// object's colliders are one item of it), both rebuilt whole by Sync() from the collider
// table's awake list (ColliderTable.h): colliders of inactive
// objects, a pool's sleeping members among them, are never walked. Sync runs at every fixed step and whenever
// a query finds its copy stale (see Physics.h for when); a query then works on proxies and cells alone,
// reading from each candidate collider only its switches and layer, which may have changed since.
// When nothing joined, left, woke, slept or moved since the last sync and no body or layer changed
// (a crowd standing in its slots), a sync only compares each collider's own fields with what it
// read last time, from a list of its own in walk order, and keeps its copy and grid as they are;
// the contact step then has the same pairs as before, and none begins.
//
// The contact step follows Sync in FixedStep: the candidate pairs come from the grid's cells (never
// two objects whose layers the layer collision matrix keeps apart; each pair of objects gives
// every pair of their colliders), the
// pair rule (a trigger among them, a body among them) is read from the proxies' kept flags, exact
// shape tests decide touching, and the sorted set of touching pairs — keyed on both colliders'
// handles, so a destroyed or reused collider never carries a pair over — is diffed against the
// previous step's. The pairs that began are then told to both sides (OnTriggerEnter).
namespace engine {

class World;

class PhysicsWorld final : public FrameSystem {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}

    // The physics world of `world`, added to it first if it has none.
    static PhysicsWorld& Of(World& world);

    void FixedStep() override;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask);
    void Sync();

private:
    // One active collider of this sync. The shape stays in the collider table (ColliderTable.h);
    // the table does not move while the copy is fresh, since any change makes the copy stale.
    struct Proxy {
        Collider* collider =
            nullptr;  // alive until the next Sync: a destroyed one makes the copy stale first
        const ColliderEntry* entry = nullptr;
    };
    // What the contact step reads of each proxy, packed apart so the pair loop stays in cache.
    struct PairFlags {
        std::uint64_t bodyKey;  // 0 for none
        bool trigger;
    };
    // A touching pair, keyed on the two handles (lower first); `first`/`second` are proxy indices.
    struct Contact {
        std::uint64_t a, b;
        std::uint32_t first, second;
        std::uint64_t bodyA, bodyB;  // their bodies' handles
        friend bool operator<(const Contact& x, const Contact& y) {
            return x.a != y.a ? x.a < y.a : x.b < y.b;
        }
    };
    // The proxies of one object, side by side: the grid holds objects, not colliders. Two
    // colliders of one object never make a pair (they share the object's body, or have none), so
    // a crowd member's solid and trigger shapes are one item of the grid, not two.
    struct Group {
        std::uint32_t first, count;  // into proxies_
    };
    struct Nearest {
        float distance;
        std::uint32_t proxy = kNone;
        glm::vec3 normal{0.0f};
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;

    // What the last sync read of one awake collider's own fields, in the awake list's order.
    // Packed to 40 bytes: a step at rest reads one for every awake collider.
    struct Seen {
        const Collider* collider;
        glm::vec3 center;
        glm::vec4 fields;   // ShapeFields; not read while disabled
        std::uint8_t kind;  // a Collider::Shape
        bool enabled;
        bool trigger;
        Collider::Shape shape() const { return static_cast<Collider::Shape>(kind); }
    };
    static_assert(sizeof(Seen) <= 40);

    bool IsStale() const;
    bool SameAsLastSync(std::uint64_t bodies, std::uint64_t layers) const;
    void Gather(std::uint64_t bodies, std::uint64_t layers);
    void Refresh(ColliderEntry& entry, const glm::vec4& fields);
    static glm::vec4 ShapeFields(const Collider& collider, Collider::Shape kind) {
        switch (kind) {
            case Collider::Shape::Box:
                return glm::vec4(static_cast<const BoxCollider&>(collider).size, 0.0f);
            case Collider::Shape::Sphere:
                return {static_cast<const SphereCollider&>(collider).radius, 0.0f, 0.0f, 0.0f};
            case Collider::Shape::Capsule: {
                const auto& capsule = static_cast<const CapsuleCollider&>(collider);
                return {capsule.radius, capsule.height, static_cast<float>(capsule.direction), 1.0f};
            }
        }
        return glm::vec4(0.0f);
    }
    void Warn(const Collider& collider, const std::string& problem);
    void TestProxy(std::uint32_t index, const Ray& ray, const glm::vec3& inverse, unsigned layerMask,
                   Nearest& nearest);
    void FillHit(const Ray& ray, const Nearest& nearest, RaycastHit& hit) const;
    void FindContacts();
    void TellBegun();

    World& world_;
    std::vector<Proxy> proxies_;
    std::vector<Bounds> bounds_;    // of each proxy
    std::vector<PairFlags> flags_;  // of each proxy
    std::vector<Group> groups_;
    std::vector<Bounds> groupBounds_;        // of each group: around its proxies', for the grid
    std::vector<std::uint8_t> groupLayers_;  // of each group's object
    PhysicsGrid grid_;                       // over the groups
    std::vector<std::uint32_t> testedBy_;    // per group: the query that last tested it
    std::uint32_t query_ = 0;
    bool synced_ = false;
    std::uint64_t syncedFrame_ = 0;
    std::uint64_t syncedVersion_ = 0;  // of the ColliderTable
    std::vector<Seen> seen_;           // of the last gathering sync
    std::uint64_t gatheredChanges_ = 0, gatheredBodies_ = 0, gatheredLayers_ = 0;  // what it saw
    bool gathered_ = false;
    std::uint64_t gatherings_ = 0;  // how many syncs gathered
    // What the last contact step's pairs came from: with both the same, the pairs are too.
    std::uint64_t pairsGathering_ = 0;
    std::array<unsigned, Layers::kCount> pairsMatrix_{};
    struct Placement {
        const Transform* transform = nullptr;  // whose world placement this is; null: none yet
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
    };
    Placement lastRead_;                        // within one Sync
    std::unordered_set<std::uint64_t> warned_;  // colliders whose bad data was reported (by handle)
    std::vector<Contact> touching_;             // this step's pairs, sorted
    std::vector<Contact> touchedBefore_;        // the previous step's
    std::vector<Contact> begun_;
};

}  // namespace engine
