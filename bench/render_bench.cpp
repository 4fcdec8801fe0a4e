// The drawing camera's costs on a capture of the game scene's size (512 x 512): rendering a
// 200-point brush stroke (target: well under 1 ms), and beside it the floors it is made of — clearing
// the target, one copy of its bytes — plus the read-back and the area-averaging scale-down the
// recognizers ask for.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/render/Camera.h>
#include <engine/render/Graphics.h>
#include <engine/render/LineRenderer.h>
#include <engine/render/RenderTexture.h>
#include <engine/render/Texture2D.h>

namespace {

constexpr int kSize = 512;

// A drawing camera 10 units high over a 512 x 512 target, and an S-shaped stroke of 200 points
// across most of it, drawn with a brush 0.3 units (about 15 pixels) wide.
struct DrawingScene {
    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::RenderTexture target{kSize, kSize};
    engine::Camera* camera = nullptr;

    DrawingScene() {
        engine::GameObject& eye = engine::GameObject::Create("DrawingCamera");
        eye.transform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        camera->backgroundColor = engine::Color::Clear();
        camera->targetTexture = &target;

        std::vector<glm::vec3> points;
        for (int i = 0; i < 200; ++i) {
            const float t = static_cast<float>(i) / 199.0f;
            const float angle = t * 3.0f * 3.14159265f;
            points.emplace_back(3.5f * std::sin(angle), 4.0f - 8.0f * t, 0.0f);
        }
        engine::LineRenderer& brush =
            engine::GameObject::Create("Brush").AddComponent<engine::LineRenderer>();
        brush.SetPositions(points);
        brush.startWidth = brush.endWidth = 0.3f;
    }
};

void RenderStroke(benchmark::State& state) {
    DrawingScene scene;
    for (auto _ : state) {
        scene.camera->Render();
        benchmark::DoNotOptimize(scene.target.rawData().data());
    }
    state.counters["target_ms"] = 1.0;
}

void ClearTarget(benchmark::State& state) {
    engine::RenderTexture target(kSize, kSize);
    for (auto _ : state) {
        target.Clear(engine::Color::Clear());
        benchmark::DoNotOptimize(target.rawData().data());
    }
}

void CopyTargetBytes(benchmark::State& state) {
    engine::RenderTexture target(kSize, kSize);
    std::vector<std::uint8_t> copy(target.rawData().size());
    for (auto _ : state) {
        std::memcpy(copy.data(), target.rawData().data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
    }
}

void ReadBackCapture(benchmark::State& state) {
    DrawingScene scene;
    scene.camera->Render();
    engine::RenderTexture::active = &scene.target;
    for (auto _ : state) {
        engine::Texture2D capture(kSize, kSize);
        capture.ReadPixels({0, 0, kSize, kSize}, 0, 0);
        capture.Apply();
        benchmark::DoNotOptimize(capture.rawData().data());
    }
    engine::RenderTexture::active = nullptr;
}

void BlitCaptureTo32(benchmark::State& state) {
    DrawingScene scene;
    scene.camera->Render();
    engine::Texture2D capture(kSize, kSize);
    engine::RenderTexture::active = &scene.target;
    capture.ReadPixels({0, 0, kSize, kSize}, 0, 0);
    engine::RenderTexture::active = nullptr;
    engine::RenderTexture small(32, 32);
    for (auto _ : state) {
        engine::Graphics::Blit(capture, small);
        benchmark::DoNotOptimize(small.rawData().data());
    }
}

}  // namespace

BENCHMARK(RenderStroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClearTarget)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyTargetBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadBackCapture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlitCaptureTo32)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
