#pragma once

// The crowds' fight without the game, for crowd_bench to measure the game against in the same run.
// One workload, two ways of finding the touching pairs:
//   - Box2D (2.4.1): one dynamic body per member with a sensor circle, each crowd's filter touching
//     only the other crowd, moved by velocity to where the workload puts it;
//   - the floor: positions in plain arrays, one grid over the enemy crowd queried by every player
//     member.
// The workload is the game's: two crowds laid out on the game's rings (Utils), the enemy crowd
// coming in at the scroller's speed, every member pulled a fifth of the way to its slot per 0.02 s
// step, the slots laid out again 0.5 s after the last death, and each pair of members of the two
// sides that touch trading one member each (a member already gone in this step trades no more).
// Members are circles of the game's trigger radius on the ground plane.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "KelvoStandardUtils/Scripts/Core/Utils.h"

namespace peers {

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.3f;       // the member template's trigger sphere
constexpr float kInterval = 0.85f;    // CrowdManager::circularInterval
constexpr float kScatter = 0.2f;      // CrowdManager::circularRandomization
constexpr float kSpeed = -7.5f;       // MoveZ's speed along z
constexpr float kShrinkDelay = 0.5f;  // CrowdManager::DefaultPullDelay

inline double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One crowd: its members' ids in list order (the slot order), their local positions and slots.
struct Crowd {
    glm::vec2 origin{0.0f};  // world x, z
    float facing = 1.0f;     // -1: turned about (the enemy crowd), local x and z point the other way
    std::vector<int> ids;
    std::vector<glm::vec2> local, slot;  // by list index
    int lastCount = 0;
    float lastChange = 0.0f;

    int Count() const { return static_cast<int>(ids.size()); }
    glm::vec2 World(int i) const { return origin + local[static_cast<std::size_t>(i)] * facing; }

    void Add(int id, float now) {
        const glm::vec3 ring =
            KelvoStandardUtils::Scripts::Core::Utils::CalculateCircularPositionWithIndex(Count(), kInterval);
        ids.push_back(id);
        local.emplace_back(ring.x, ring.z);
        slot.emplace_back(ring.x, ring.z);
        lastChange = now;
    }
    void Remove(int index, float now) {
        ids.erase(ids.begin() + index);
        local.erase(local.begin() + index);
        slot.erase(slot.begin() + index);
        lastChange = now;
    }
    // CrowdManager's re-layout and the members' pull.
    void Pull(float now) {
        const float delay = Count() >= lastCount ? 0.01f : kShrinkDelay;
        if (lastCount != Count() && now - lastChange >= delay) {
            lastCount = Count();
            for (int i = 0; i < Count(); ++i) {
                const glm::vec3 ring =
                    KelvoStandardUtils::Scripts::Core::Utils::CalculateCircularPositionWithIndex(i,
                                                                                                 kInterval);
                const glm::vec3 offset =
                    KelvoStandardUtils::Scripts::Core::Utils::RandomNormalizedVector(true, false, true) *
                    kScatter;
                slot[static_cast<std::size_t>(i)] = {ring.x + offset.x, ring.z + offset.z};
            }
        }
        const float t = std::clamp(kStep * 10.0f, 0.0f, 1.0f);
        for (std::size_t i = 0; i < local.size(); ++i)
            local[i] += (slot[i] - local[i]) * t;
    }
    int IndexOf(int id) const {
        const auto at = std::find(ids.begin(), ids.end(), id);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    }
};

// What the two ways share: the two crowds and the trading of touching pairs.
struct Fight {
    Crowd players, enemies;
    float now = 0.0f;
    int nextId = 0;
    std::vector<std::pair<int, int>> touching;  // (player id, enemy id), filled by a way's Step

    Fight(int each) {
        enemies.origin = {0.0f, 40.0f};
        enemies.facing = -1.0f;
        for (int i = 0; i < each; ++i)
            players.Add(nextId++, now);
        for (int i = 0; i < each; ++i)
            enemies.Add(nextId++, now);
    }
    bool Fighting() const { return players.Count() > 0 && enemies.Count() > 0 && enemies.origin.y > -40.0f; }
    void Move(bool running) {
        now += kStep;
        if (running) enemies.origin.y += kSpeed * kStep;
        players.Pull(now);
        enemies.Pull(now);
    }
    // Trades the touching pairs in order; returns the ids of the members gone.
    void Trade(std::vector<int>& gone) {
        gone.clear();
        for (const auto& [p, e] : touching) {
            const int pi = players.IndexOf(p), ei = enemies.IndexOf(e);
            if (pi < 0 || ei < 0) continue;
            players.Remove(pi, now);
            enemies.Remove(ei, now);
            gone.push_back(p);
            gone.push_back(e);
        }
    }
};

// The floor: one grid over the enemy crowd, cells the size of a touch, queried by every player.
class ArrayFloor {
public:
    void Step(Fight& fight) {
        fight.touching.clear();
        const Crowd& e = fight.enemies;
        const int n = e.Count();
        if (n == 0 || fight.players.Count() == 0) return;
        xs_.resize(static_cast<std::size_t>(n));
        zs_.resize(static_cast<std::size_t>(n));
        float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
        for (int i = 0; i < n; ++i) {
            const glm::vec2 w = e.World(i);
            xs_[static_cast<std::size_t>(i)] = w.x;
            zs_[static_cast<std::size_t>(i)] = w.y;
            minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
            minZ = std::min(minZ, w.y), maxZ = std::max(maxZ, w.y);
        }
        const float cell = 2.0f * kRadius, inverse = 1.0f / cell;
        const int width = static_cast<int>((maxX - minX) * inverse) + 1;
        const int depth = static_cast<int>((maxZ - minZ) * inverse) + 1;
        starts_.assign(static_cast<std::size_t>(width * depth + 1), 0);
        cellOf_.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int cx = static_cast<int>((xs_[i] - minX) * inverse),
                      cz = static_cast<int>((zs_[i] - minZ) * inverse);
            cellOf_[static_cast<std::size_t>(i)] = cz * width + cx;
            ++starts_[static_cast<std::size_t>(cz * width + cx + 1)];
        }
        for (std::size_t c = 1; c < starts_.size(); ++c)
            starts_[c] += starts_[c - 1];
        items_.resize(static_cast<std::size_t>(n));
        fill_.assign(starts_.begin(), starts_.end() - 1);
        for (int i = 0; i < n; ++i)
            items_[static_cast<std::size_t>(fill_[static_cast<std::size_t>(cellOf_[i])]++)] = i;
        const float reach2 = cell * cell;
        const Crowd& p = fight.players;
        for (int i = 0; i < p.Count(); ++i) {
            const glm::vec2 w = p.World(i);
            const int cx = static_cast<int>(std::floor((w.x - minX) * inverse));
            const int cz = static_cast<int>(std::floor((w.y - minZ) * inverse));
            for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, depth - 1); ++z)
                for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, width - 1); ++x) {
                    const int c = z * width + x;
                    for (int k = starts_[static_cast<std::size_t>(c)];
                         k < starts_[static_cast<std::size_t>(c + 1)]; ++k) {
                        const int j = items_[static_cast<std::size_t>(k)];
                        const float dx = xs_[j] - w.x, dz = zs_[j] - w.y;
                        if (dx * dx + dz * dz <= reach2) fight.touching.emplace_back(p.ids[i], e.ids[j]);
                    }
                }
        }
    }
    void Added(const Fight&) {}
    void Gone(const std::vector<int>&) {}

private:
    std::vector<float> xs_, zs_;
    std::vector<int> starts_, fill_, cellOf_, items_;
};

// Box2D: sensors report their contacts to a listener at the step; each crowd touches only the other.
class Box2DWay : public b2ContactListener {
public:
    explicit Box2DWay(const Fight& fight) : world_(b2Vec2(0.0f, 0.0f)) {
        world_.SetContactListener(this);
        Added(fight);
    }
    // Bodies for every member that has none yet.
    void Added(const Fight& fight) {
        for (const Crowd* crowd : {&fight.players, &fight.enemies})
            for (int i = 0; i < crowd->Count(); ++i) {
                const int id = crowd->ids[static_cast<std::size_t>(i)];
                if (static_cast<std::size_t>(id) >= bodies_.size())
                    bodies_.resize(static_cast<std::size_t>(id) + 1);
                if (bodies_[static_cast<std::size_t>(id)]) continue;
                b2BodyDef def;
                def.type = b2_dynamicBody;
                const glm::vec2 w = crowd->World(i);
                def.position.Set(w.x, w.y);
                def.userData.pointer = static_cast<std::uintptr_t>(id);
                b2Body* body = world_.CreateBody(&def);
                b2CircleShape circle;
                circle.m_radius = kRadius;
                b2FixtureDef fixture;
                fixture.shape = &circle;
                fixture.isSensor = true;
                const bool player = crowd == &fight.players;
                fixture.filter.categoryBits = player ? 0x1 : 0x2;
                fixture.filter.maskBits = player ? 0x2 : 0x1;
                body->CreateFixture(&fixture);
                bodies_[static_cast<std::size_t>(id)] = body;
                player_.resize(bodies_.size());
                player_[static_cast<std::size_t>(id)] = player;
            }
    }
    void Step(Fight& fight) {
        // Each body goes where the workload puts its member by the end of the step.
        for (const Crowd* crowd : {&fight.players, &fight.enemies})
            for (int i = 0; i < crowd->Count(); ++i) {
                b2Body* body = bodies_[static_cast<std::size_t>(crowd->ids[static_cast<std::size_t>(i)])];
                const glm::vec2 w = crowd->World(i);
                const b2Vec2 at = body->GetPosition();
                body->SetLinearVelocity(b2Vec2((w.x - at.x) / kStep, (w.y - at.y) / kStep));
            }
        fight_ = &fight;
        fight.touching.clear();
        world_.Step(kStep, 8, 3);
        // Box2D's order of contacts is its own; told in the members' order, as the game does.
        std::sort(fight.touching.begin(), fight.touching.end());
    }
    void Gone(const std::vector<int>& ids) {
        for (int id : ids) {
            world_.DestroyBody(bodies_[static_cast<std::size_t>(id)]);
            bodies_[static_cast<std::size_t>(id)] = nullptr;
        }
    }
    void BeginContact(b2Contact* contact) override {
        const int a = static_cast<int>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
        const int b = static_cast<int>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
        if (player_[static_cast<std::size_t>(a)])
            fight_->touching.emplace_back(a, b);
        else
            fight_->touching.emplace_back(b, a);
    }

private:
    b2World world_;
    std::vector<b2Body*> bodies_;  // by member id
    std::vector<bool> player_;     // by member id
    Fight* fight_ = nullptr;
};

struct Figures {
    double mean = 0.0, worst = 0.0, add = 0.0, remove = 0.0;
    int frames = 0, playersLeft = 0, enemiesLeft = 0;
};

// The head-on fight (60 steps to settle, then until one crowd is gone or the enemies ran through),
// then the gate: 500 members added to a crowd of 500 in one step, and 500 removed (best of 5).
template <class Way, class Make>
Figures Measure(Make make) {
    Figures f;
    {
        Fight fight(1000);
        Way way = make(fight);
        std::vector<int> gone;
        for (int i = 0; i < 60; ++i) {
            fight.Move(false);
            way.Step(fight);
        }
        double total = 0.0;
        while (fight.Fighting()) {
            const double start = NowMs();
            fight.Move(true);
            way.Step(fight);
            fight.Trade(gone);
            way.Gone(gone);
            const double ms = NowMs() - start;
            total += ms;
            f.worst = std::max(f.worst, ms);
            ++f.frames;
        }
        f.mean = total / std::max(1, f.frames);
        f.playersLeft = fight.players.Count();
        f.enemiesLeft = fight.enemies.Count();
    }
    {
        Fight fight(500);
        fight.enemies.ids.clear(), fight.enemies.local.clear(), fight.enemies.slot.clear();
        Way way = make(fight);
        std::vector<int> gone;
        f.add = f.remove = 1e9;
        auto settle = [&] {  // the crowd runs on a little between gates
            for (int i = 0; i < 40; ++i) {
                fight.Move(false);
                way.Step(fight);
            }
        };
        for (int round = 0; round < 7; ++round) {
            double start = NowMs();
            for (int i = 0; i < 500; ++i)
                fight.players.Add(fight.nextId++, fight.now);
            way.Added(fight);
            fight.Move(false);
            way.Step(fight);
            if (round >= 2) f.add = std::min(f.add, NowMs() - start);
            settle();
            start = NowMs();
            gone.assign(fight.players.ids.end() - 500, fight.players.ids.end());
            for (int i = 0; i < 500; ++i)
                fight.players.Remove(fight.players.Count() - 1, fight.now);
            way.Gone(gone);
            fight.Move(false);
            way.Step(fight);
            if (round >= 2) f.remove = std::min(f.remove, NowMs() - start);
            settle();
        }
    }
    return f;
}

}  // namespace peers
