// Ray casts and the per-step physics sync with a crowd-sized scene: N spheres (2,000 in play)
// spread along a 300-unit track and 20 box triggers across it as gates. The ray casts run inside
// Update, as the game's stroke capture makes them; the sync is what every fixed step pays.
// Growing N from 500 to 8,000 shows how the cost follows the number of colliders; the reference
// scan shows what testing every collider would cost instead.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Script.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/Physics.h>
#include <engine/physics/SphereCollider.h>
#include <engine/start/EngineStart.h>

namespace {

constexpr int kGates = 20;
constexpr float kTrackLength = 300.0f;
constexpr float kTrackHalfWidth = 6.0f;

// Runs the benchmark's loop inside a frame's Update step.
class InUpdate : public engine::Script<InUpdate> {
public:
    std::function<void()> body;
    void Update() override {
        if (body) body();
    }
};

struct Track {
    explicit Track(int spheres) : world(std::make_unique<engine::ManualClock>()), random(11) {
        engine::StartEngine(world, engine::EngineSystems::Headless);
        for (int i = 0; i < spheres; ++i) {
            engine::GameObject& member = engine::GameObject::Create("Member");
            member.transform().SetPosition(RandomPlace());
            member.AddComponent<engine::SphereCollider>().radius = Uniform(0.3f, 0.5f);
            members.push_back(&member.transform());
        }
        for (int i = 0; i < kGates; ++i) {
            engine::GameObject& gate = engine::GameObject::Create("Gate");
            gate.transform().SetPosition(
                {0.0f, 2.0f, (static_cast<float>(i) + 0.5f) * kTrackLength / kGates});
            auto& box = gate.AddComponent<engine::BoxCollider>();
            box.size = {2 * kTrackHalfWidth, 4.0f, 0.5f};
            box.isTrigger = true;
        }
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    glm::vec3 RandomPlace() {
        const float x = Uniform(-kTrackHalfWidth, kTrackHalfWidth);
        return {x, 0.5f, Uniform(0.0f, kTrackLength)};
    }

    // Rays from a camera above and behind a point of the track, aimed at the track around it.
    std::vector<engine::Ray> CameraRays(int count) {
        std::vector<engine::Ray> rays;
        for (int i = 0; i < count; ++i) {
            const glm::vec3 target = RandomPlace();
            rays.emplace_back(target + glm::vec3(0.0f, 12.0f, -10.0f), -glm::vec3(0.0f, 12.0f, -10.0f));
        }
        return rays;
    }

    // Rays skimming the track lengthwise at crowd height: long walks through many cells.
    std::vector<engine::Ray> LengthwiseRays(int count) {
        std::vector<engine::Ray> rays;
        for (int i = 0; i < count; ++i) {
            const float x = Uniform(-kTrackHalfWidth, kTrackHalfWidth);
            const float y = Uniform(0.2f, 0.8f);
            rays.emplace_back(glm::vec3(x, y, -5.0f), glm::vec3(Uniform(-0.02f, 0.02f), 0.0f, 1.0f));
        }
        return rays;
    }

    void RunInUpdate(std::function<void()> body) {
        auto& hook = engine::GameObject::Create("Bench").AddComponent<InUpdate>();
        hook.body = [&hook, body = std::move(body)] {
            body();
            hook.body = nullptr;  // the benchmark loop runs once
        };
        world.Frame();
    }

    engine::World world;
    std::mt19937 random;
    std::vector<engine::Transform*> members;
};

void CastEach(benchmark::State& state, Track& track, const std::vector<engine::Ray>& rays) {
    std::size_t next = 0, hits = 0;
    track.RunInUpdate([&] {
        for (auto _ : state) {
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(rays[next], hit);
            next = (next + 1) % rays.size();
        }
    });
    state.counters["colliders"] = static_cast<double>(track.members.size() + kGates);
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void RaycastFromCamera(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    CastEach(state, track, track.CameraRays(1024));
}

void RaycastLengthwise(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    CastEach(state, track, track.LengthwiseRays(1024));
}

// The floor a grid has to beat: the same camera rays tested against every sphere, each one a few
// multiplications on data laid out side by side (no shapes, no layers, no boxes).
void ReferenceTestingEverySphere(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    std::vector<glm::vec4> spheres;
    for (engine::Transform* member : track.members)
        spheres.emplace_back(member->position(),
                             member->gameObject().GetComponent<engine::SphereCollider>()->radius);
    const std::vector<engine::Ray> rays = track.CameraRays(1024);
    std::size_t next = 0;
    for (auto _ : state) {
        const engine::Ray& ray = rays[next];
        float nearest = std::numeric_limits<float>::infinity();
        for (const glm::vec4& s : spheres) {
            const glm::vec3 m = ray.origin - glm::vec3(s);
            const float b = glm::dot(m, ray.direction), c = glm::dot(m, m) - s.w * s.w;
            const float discriminant = b * b - c;
            if (c > 0.0f && b < 0.0f && discriminant >= 0.0f)
                nearest = std::min(nearest, -b - std::sqrt(discriminant));
        }
        benchmark::DoNotOptimize(nearest);
        next = (next + 1) % rays.size();
    }
}

// One physics step's sync after every sphere has moved: transforms read, shapes placed, grid rebuilt.
void SyncAfterMovingEverySphere(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    const glm::vec3 stride(0.0f, 0.0f, 0.1f);
    for (auto _ : state) {
        state.PauseTiming();
        for (engine::Transform* member : track.members)
            member->Translate(stride);
        state.ResumeTiming();
        engine::Physics::SyncTransforms();
    }
    state.counters["colliders"] = static_cast<double>(track.members.size() + kGates);
}

}  // namespace

BENCHMARK(RaycastFromCamera)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RaycastLengthwise)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReferenceTestingEverySphere)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SyncAfterMovingEverySphere)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
