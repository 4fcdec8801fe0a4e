#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "physics/PhysicsGrid.h"
#include "physics/PhysicsShapes.h"

// PhysicsWorld: the frame system behind Physics (Physics.h). It keeps one proxy per active
// collider — the collider and its world shape — and the grid over their bounds, both rebuilt
// whole by Sync(). Sync runs at every fixed step and whenever a query finds its copy stale (see
// Physics.h for when); a query then works on proxies and cells alone, reading from each
// candidate collider only its switches and layer, which may have changed since.
//
// The contact step follows Sync in FixedStep: the candidate pairs come from the grid's cells, the
// pair rule (a trigger among them, a body among them) is read from the proxies' kept flags, exact
// shape tests decide touching, and the sorted set of touching pairs — keyed on both colliders'
// handles, so a destroyed or reused collider never carries a pair over — is diffed against the
// previous step's. The pairs that began are then told to both sides (OnTriggerEnter).
namespace engine {

class PhysicsWorld final : public FrameSystem {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}

    // The physics world of `world`, added to it first if it has none.
    static PhysicsWorld& Of(World& world);

    void FixedStep() override;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask);
    void Sync();

private:
    struct Proxy {
        explicit Proxy(Collider* c) : collider(c) {}
        Collider* collider;  // alive until the next Sync: a destroyed one makes the copy stale first
        WorldShape shape;
        std::uint64_t key = 0;  // the collider's handle, slot and generation
        bool trigger = false;
        bool hasBody = false;  // the collider has an attached Rigidbody
    };
    // A touching pair, keyed on the two handles (lower first); `first`/`second` are proxy indices.
    struct Contact {
        std::uint64_t a, b;
        std::uint32_t first, second;
        friend bool operator<(const Contact& x, const Contact& y) {
            return x.a != y.a ? x.a < y.a : x.b < y.b;
        }
    };
    struct Nearest {
        float distance;
        std::uint32_t proxy = kNone;
        glm::vec3 normal{0.0f};
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;

    bool IsStale() const;
    void ReadProxy(Collider& collider);
    void Warn(const Collider& collider, const std::string& problem);
    void TestProxy(std::uint32_t index, const Ray& ray, const glm::vec3& inverse, unsigned layerMask,
                   Nearest& nearest);
    void FillHit(const Ray& ray, const Nearest& nearest, RaycastHit& hit) const;
    void FindContacts();
    void TellBegun();

    World& world_;
    std::vector<Proxy> proxies_;
    std::vector<Bounds> bounds_;  // of each proxy, for the grid
    PhysicsGrid grid_;
    std::vector<std::uint32_t> testedBy_;  // per proxy: the query that last tested it
    std::uint32_t query_ = 0;
    bool synced_ = false;
    std::uint64_t syncedFrame_ = 0;
    std::uint64_t syncedVersion_ = 0;           // of the ColliderTable
    std::unordered_set<std::uint64_t> warned_;  // colliders whose bad data was reported (by handle)
    std::vector<Contact> touching_;             // this step's pairs, sorted
    std::vector<Contact> touchedBefore_;        // the previous step's
    std::vector<Contact> begun_;
};

}  // namespace engine
