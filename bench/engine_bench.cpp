// The engine's frame overhead and template copying, against the targets the game is held to:
// a frame with 10,000 active behaviours in at most 0.5 ms, a 50-object template copied in at most 50 µs;
// and the particle bursts of a gate's 500 deaths, the largest part of that frame.
#include <vector>

#include <benchmark/benchmark.h>

#include <engine/anim/ParticleSystem.h>
#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Script.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/data/AssetStore.h>
#include <engine/start/EngineStart.h>

namespace {

class Idle : public engine::Script<Idle> {};  // every hook empty: the frame stops calling them

// Every stepped hook overridden, each doing a little: what the frame's calls themselves cost.
class Busy : public engine::Script<Busy> {
public:
    void FixedUpdate() override { ++calls; }
    void Update() override { ++calls; }
    void LateUpdate() override { ++calls; }
    long calls = 0;
};

class Linked : public engine::Script<Linked> {
public:
    template <class V>
    void Fields(V& v) {
        v("next", next);
        v("speed", speed);
    }
    engine::Ref<engine::GameObject> next;
    float speed = 1.0f;
};

template <class B>
void FrameWith10000Behaviours(benchmark::State& state) {
    auto clock = std::make_unique<engine::ManualClock>();
    engine::ManualClock& manual = *clock;
    engine::World world(std::move(clock));
    engine::StartEngine(world, engine::EngineSystems::Headless);  // the systems a game frame steps
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& holder = engine::GameObject::Create("Holder");
        for (int j = 0; j < 100; ++j)
            holder.AddComponent<B>();
    }
    for (auto _ : state) {
        manual.Advance(1.0 / 60.0);  // one fixed step most frames, as in play
        world.Frame();
    }
    state.counters["target_ms"] = 0.5;
}

void Copy50ObjectTemplate(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    engine::GameObject& root = world.assets().CreateTemplate("Gate");
    engine::GameObject* previous = &root;
    for (int i = 1; i < 50; ++i) {
        engine::GameObject& part = engine::GameObject::Create("Part", &root.scene());
        part.transform().SetParent(&root.transform(), false);
        part.AddComponent<Linked>().next = engine::Ref<engine::GameObject>(previous);
        previous = &part;
    }
    for (auto _ : state) {
        engine::GameObject& copy = engine::Instantiate(root);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        world.DestroyImmediate(copy);
        state.ResumeTiming();
    }
    state.counters["target_us"] = 50;
}

// A gate's deaths: 500 puffs of 12 particles each leaving a ball of radius 0.2 (the shipped puff),
// every direction drawn by the unit-ball tries the seeded runs depend on.
void Burst500Puffs(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    engine::StartEngine(world, engine::EngineSystems::Headless);
    std::vector<engine::ParticleSystem*> puffs;
    for (int i = 0; i < 500; ++i) {
        auto& puff = engine::GameObject::Create("Puff").AddComponent<engine::ParticleSystem>();
        puff.burstCount = 12;
        puff.shapeRadius = 0.2f;
        puff.maxParticles = 24;
        puffs.push_back(&puff);
    }
    for (auto _ : state) {
        for (engine::ParticleSystem* puff : puffs)
            puff->Play();
        state.PauseTiming();
        for (engine::ParticleSystem* puff : puffs) {
            puff->Stop();
            puff->Clear();
        }
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(FrameWith10000Behaviours<Idle>)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameWith10000Behaviours<Busy>)->Unit(benchmark::kMillisecond);
BENCHMARK(Copy50ObjectTemplate)->Unit(benchmark::kMicrosecond);
BENCHMARK(Burst500Puffs)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
