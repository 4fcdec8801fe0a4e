// The game's crowds at scale, as the game builds them: CrowdManager, CrowdMember and the pool, the
// shipped member template and physics settings, the scroller moving the enemy crowd in. Every
// headless frame is 0.02 s, so it holds exactly one fixed step with its contact step.
//   - head on: 1,000 against 1,000 until one crowd is gone (mean and worst frame, and the phase
//     the worst fell in: all alive, fighting, or ending after the last death);
//   - the peers: the same fight on Box2D and on a struct-of-arrays floor (CrowdPeers.h), in this
//     run, and the game's mean frame over each of theirs;
//   - gate frames: UpdateCount(+500) on a crowd of 500 and UpdateCount(-500) on 1,000, inside the
//     timed frame, after warm-up, with the objects and the heap allocations made in them counted;
//   - scaling: the steady frame of 8,000 members against that of 2,000;
//   - the window: 2,000 running members drawn at 540 x 960 on SDL's offscreen driver.
// Each line gives the figure, its target, and "met" or "NOT MET".
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/data/AssetStore.h>
#include <engine/render/Camera.h>
#include <platform/Window.h>

#include "CrowdPeers.h"
#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "GameStart.h"
#include "Global/Crowd/CrowdManager.h"
#include "Global/Scene/MoveZ.h"
#include "KelvoStandardUtils/Scripts/Core/PoolManager.h"

// Every heap allocation of the program is counted, so a gate frame can say it made none.
namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using KelvoStandardUtils::Scripts::Core::PoolManager;
constexpr double kStep = 0.02;

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Report(const char* what, double figure, const char* unit, const char* target, bool met) {
    std::printf("%-62s %9.3f %-3s target %-10s %s\n", what, figure, unit, target, met ? "met" : "NOT MET");
}

// One headless game world: a pool, a scroller, the shipped templates.
class Arena {
public:
    // Every part starts from seed 1, so a part measured alone meets the same crowds.
    explicit Arena(engine::EngineSystems systems = engine::EngineSystems::Headless) {
        auto clock = std::make_unique<engine::ManualClock>();
        clock_ = clock.get();
        world_ = std::make_unique<engine::World>(std::move(clock));
        StartGame(*world_, systems, 1);
        engine::GameObject::Create("Pool").AddComponent<PoolManager>();
        move_ = &engine::GameObject::Create("MoveZ").AddComponent<MoveZ>();
        move_->isMove = false;
        std::string error;
        member_ = world_->assets().LoadTemplate("templates/CrowdMember.json", &error);
        particle_ = world_->assets().LoadTemplate("templates/CrowdMemberParticle.json", &error);
        if (!member_ || !particle_) {
            std::fprintf(stderr, "crowd_bench: %s\n", error.c_str());
            std::exit(1);
        }
    }

    CrowdManager& Crowd(PlayerType side, int count, glm::vec3 position) {
        engine::GameObject& root = engine::GameObject::Create("Crowd");
        root.SetActive(false);
        root.transform().SetPosition(position);
        if (side == PlayerType::Enemy) root.transform().SetLocalEulerAngles({0, 180, 0});
        auto& crowd = root.AddComponent<CrowdManager>();
        crowd.type = side;
        crowd.initialCount = count;
        crowd.prefab = member_;
        crowd.particlePrefab = particle_;
        root.SetActive(true);
        return crowd;
    }

    // Milliseconds; `before` runs inside the timed frame, ahead of the world's frame.
    template <class Before>
    double Frame(Before&& before) {
        clock_->Advance(kStep);
        const double start = Now();
        before();
        world_->Frame();
        return Now() - start;
    }
    double Frame() {
        return Frame([] {});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    engine::World& world() { return *world_; }
    MoveZ& move() { return *move_; }
    PoolManager& pool() { return *PoolManager::Instance(); }
    static int Objects() { return engine::Count<engine::Transform>(true); }

private:
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::World> world_;
    MoveZ* move_ = nullptr;
    engine::GameObject* member_ = nullptr;
    engine::GameObject* particle_ = nullptr;
};

struct HeadOnFigures {
    double mean = 0.0, worst = 0.0;
};

HeadOnFigures HeadOn() {
    Arena arena;
    CrowdManager& players = arena.Crowd(PlayerType::Player, 1000, {0, 0, 0});
    CrowdManager& enemies = arena.Crowd(PlayerType::Enemy, 1000, {0, 0, 40});
    arena.move().moveList.emplace_back(&enemies.transform());
    arena.Frames(60);  // laid out, triggers on, pose and pool settled
    arena.move().isMove = true;
    std::vector<double> frames;
    std::vector<int> alive;  // both crowds' members after each frame
    // Until one crowd is gone, or the enemy crowd has run through and out the back (members on the
    // crowds' fringes may never meet one of the other side).
    const auto fighting = [&] {
        return players.Count() > 0 && enemies.Count() > 0 && enemies.transform().position().z > -40.0f;
    };
    while (fighting()) {
        frames.push_back(arena.Frame());
        alive.push_back(players.Count() + enemies.Count());
    }
    const double mean =
        std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    const std::size_t worstAt =
        static_cast<std::size_t>(std::max_element(frames.begin(), frames.end()) - frames.begin());
    const std::size_t lastDeath =
        static_cast<std::size_t>(std::find(alive.begin(), alive.end(), alive.back()) - alive.begin());
    const char* phase = alive[worstAt] == 2000 && (worstAt == 0 || alive[worstAt - 1] == 2000) ? "all alive"
                        : worstAt <= lastDeath                                                 ? "fighting"
                                                                                               : "ending";
    std::printf(
        "head on: %zu frames of fighting (%d players, %d enemies left); the worst was frame %zu (%s)\n",
        frames.size(), players.Count(), enemies.Count(), worstAt, phase);
    Report("1,000 vs 1,000 head on: mean frame", mean, "ms", "<= 0.25 ms", mean <= 0.25);
    const std::string worstLine = std::string("1,000 vs 1,000 head on: worst frame (") + phase + ")";
    Report(worstLine.c_str(), frames[worstAt], "ms", "<= 0.8 ms", frames[worstAt] <= 0.8);
    return {mean, frames[worstAt]};
}

// The same fight on the two peers, and the game's mean over each.
void Peers(const HeadOnFigures& game) {
    const peers::Figures floor =
        peers::Measure<peers::ArrayFloor>([](peers::Fight&) { return peers::ArrayFloor(); });
    const peers::Figures box2d =
        peers::Measure<peers::Box2DWay>([](peers::Fight& fight) { return peers::Box2DWay(fight); });
    for (const auto& [name, f] :
         {std::pair{"Box2D 2.4.1", box2d}, std::pair{"struct-of-arrays floor", floor}})
        std::printf(
            "%s, the same fight: %d frames (%d players, %d enemies left), mean %.3f ms, worst %.3f ms; "
            "gate +500 %.3f ms, -500 %.3f ms\n",
            name, f.frames, f.playersLeft, f.enemiesLeft, f.mean, f.worst, f.add, f.remove);
    Report("head on: the game's mean frame / Box2D's mean step", game.mean / box2d.mean, "x", "<= 0.6 x",
           game.mean <= 0.6 * box2d.mean);
    Report("head on: the game's mean frame / the floor's mean step", game.mean / floor.mean, "x", "<= 30 x",
           game.mean <= 30.0 * floor.mean);
}

void GateFrames() {
    Arena arena;
    CrowdManager& crowd = arena.Crowd(PlayerType::Player, 500, {0, 0, 0});
    for (int round = 0; round < 2; ++round) {  // warm-up: the pool holds 1,000 after it
        crowd.UpdateCount(1000);
        arena.Frames(40);
        crowd.UpdateCount(500);
        arena.Frames(40);
    }
    double add = 1e9, remove = 1e9;
    const long long createdBefore = arena.pool().createdCount();
    const int objectsBefore = Arena::Objects();
    long long allocated = 0;
    // The whole gate: the count changes inside the timed frame, as a draw gate's contact does.
    for (int round = 0; round < 5; ++round) {
        long long before = allocations.load();
        add = std::min(add, arena.Frame([&] { crowd.UpdateCount(1000); }));
        allocated += allocations.load() - before;
        arena.Frames(40);
        before = allocations.load();
        remove = std::min(remove, arena.Frame([&] { crowd.UpdateCount(500); }));
        allocated += allocations.load() - before;
        arena.Frames(40);
    }
    const long long created = arena.pool().createdCount() - createdBefore;
    const int objectsChange = Arena::Objects() - objectsBefore;
    Report("gate frame: UpdateCount(+500) on 500, spawn included (best of 5)", add, "ms", "<= 1 ms",
           add <= 1.0);
    Report("gate frame: UpdateCount(-500) on 1,000 (best of 5)", remove, "ms", "<= 1 ms", remove <= 1.0);
    std::printf("%-62s %9lld %-3s target %-10s %s\n", "objects made by the pool after warm-up", created, "",
                "0", created == 0 ? "met" : "NOT MET");
    std::printf("%-62s %9d %-3s target %-10s %s\n", "objects created or destroyed after warm-up (net)",
                objectsChange, "", "0", objectsChange == 0 ? "met" : "NOT MET");
    std::printf("%-62s %9lld %-3s target %-10s %s\n", "heap allocations in the 10 gate frames after warm-up",
                allocated, "", "0", allocated == 0 ? "met" : "NOT MET");
}

double SteadyFrame(int members, int timed = 60) {
    Arena arena;
    // A crowd holds at most kMaxCount members, so the members come as full crowds side by side.
    const int crowds = std::max(2, (members + CrowdManager::kMaxCount - 1) / CrowdManager::kMaxCount);
    for (int i = 0; i < crowds; ++i)
        arena.Crowd(PlayerType::Player, members / crowds, {(i - (crowds - 1) / 2.0f) * 40.0f, 0, 0});
    arena.move().isMove = true;  // running
    arena.Frames(80);
    std::vector<double> frames;
    for (int i = 0; i < timed; ++i)
        frames.push_back(arena.Frame());
    std::sort(frames.begin(), frames.end());
    return frames[frames.size() / 2];
}

void Scaling() {
    const double small = SteadyFrame(2000);
    const double large = SteadyFrame(8000);
    std::printf("steady running frame (median): 2,000 members %.3f ms, 8,000 members %.3f ms\n", small,
                large);
    Report("8,000 members cost / 2,000 members cost", large / small, "x", "<= 4.5 x", large / small <= 4.5);
}

void Window() {
    Arena arena(engine::EngineSystems::Default);
    platform::Window window;
    platform::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    if (const char* samples = std::getenv("CROWD_BENCH_MSAA")) options.msaaSamples = std::atoi(samples);
    std::string error;
    if (!window.Open(options, error)) {
        std::printf("window: %s; the draw figure is not measured\n", error.c_str());
        return;
    }
    window.AttachTo(arena.world());
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 14, -16});
    eye.transform().SetLocalEulerAngles({38, 0, 0});
    eye.AddComponent<engine::Camera>();
    arena.Crowd(PlayerType::Player, 1000, {-6, 0, 8});
    arena.Crowd(PlayerType::Enemy, 1000, {6, 0, 8});
    arena.move().isMove = true;  // the player members run
    arena.Frames(60);
    const int frames = 120;
    const double start = Now();
    for (int i = 0; i < frames; ++i) {
        window.PumpEvents();
        arena.Frame();
    }
    const double fps = 1000.0 * frames / (Now() - start);
    std::printf("window: %s\n", window.graphicsDescription().c_str());
    Report("2,000 running members drawn at 540 x 960 (frames/s)", fps, "fps", ">= 60", fps >= 60.0);
}

}  // namespace

// With arguments, only the parts named (head-on, peers, gate, scaling, window): one part at a time under
// a profiler.
int main(int argc, char** argv) {
    engine::Console::SetTerminalEnabled(false);
    const std::vector<std::string> only(argv + 1, argv + argc);
    const auto wanted = [&](const char* part) {
        return only.empty() || std::find(only.begin(), only.end(), part) != only.end();
    };
    if (wanted("head-on") || wanted("peers")) {
        const HeadOnFigures game = HeadOn();
        if (wanted("peers") || only.empty()) Peers(game);
    }
    if (wanted("gate")) GateFrames();
    if (wanted("scaling")) Scaling();
    if (wanted("window")) Window();
    // "steady N F": only N members' steady frame, F frames of it (for a profiler or a cache simulation).
    if (only.size() == 3 && only[0] == "steady") {
        const int members = std::atoi(only[1].c_str());
        std::printf("steady running frame (median) of %d members: %.3f ms\n", members,
                    SteadyFrame(members, std::atoi(only[2].c_str())));
    }
    return 0;
}
