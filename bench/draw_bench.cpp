// The window drawing a running crowd: 2,000 members of six parts each (body, head, two arms, two
// legs: 72 triangles a member), every member's animator in its running state, so each frame poses
// 12,000 parts and draws them — one instanced call per mesh — at the window's 540 x 960 on SDL's
// offscreen driver (this machine's software GL, no display needed), without waiting for vsync. A
// death puff of particles plays among them. The figure is frames per second over 120 frames
// (animation step and drawing included), against the target of 60; the machine is shared, so the
// quietest of three rounds counts.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <engine/anim/Animator.h>
#include <engine/anim/ParticleSystem.h>
#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/render/MeshFilter.h>
#include <engine/render/MeshRenderer.h>
#include <engine/start/EngineStart.h>
#include <platform/Window.h>

namespace {

constexpr int kMembers = 2000;
constexpr int kFrames = 120;

engine::GameObject& Part(engine::GameObject& member, const char* name, const glm::vec3& at,
                         const glm::vec3& size, engine::Material& material) {
    engine::GameObject& part = engine::GameObject::Create(name);
    part.transform().SetParent(&member.transform(), false);
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalScale(size);
    part.AddComponent<engine::MeshFilter>().mesh = engine::BuiltinMesh::Box;
    part.AddComponent<engine::MeshRenderer>().SetMaterial(&material);
    return part;
}

void Runner(const glm::vec3& at, engine::Material& body, engine::Material& skin) {
    engine::GameObject& member = engine::GameObject::Create("Member");
    member.transform().SetPosition(at);
    Part(member, "Body", {0, 0.75f, 0}, {0.4f, 0.5f, 0.25f}, body);
    Part(member, "Head", {0, 1.15f, 0}, {0.25f, 0.25f, 0.25f}, skin);
    Part(member, "LeftArm", {-0.27f, 0.8f, 0}, {0.1f, 0.4f, 0.1f}, body);
    Part(member, "RightArm", {0.27f, 0.8f, 0}, {0.1f, 0.4f, 0.1f}, body);
    Part(member, "LeftLeg", {-0.1f, 0.25f, 0}, {0.14f, 0.5f, 0.14f}, body);
    Part(member, "RightLeg", {0.1f, 0.25f, 0}, {0.14f, 0.5f, 0.14f}, body);
    auto& animator = member.AddComponent<engine::Animator>();
    animator.states = {{"Run", 0.5f, true, "run", ""}};
    animator.Play("Run");
}

double Round(engine::World& world, engine::ManualClock& clock, platform::Window& window) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        window.PumpEvents();
        clock.Advance(1.0 / 60.0);
        world.Frame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return kFrames / seconds;
}

}  // namespace

int main() {
    auto clockOwned = std::make_unique<engine::ManualClock>();
    engine::ManualClock& clock = *clockOwned;
    engine::World world(std::move(clockOwned));
    engine::StartEngine(world);

    platform::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    if (const char* samples = std::getenv("DRAW_BENCH_MSAA")) options.msaaSamples = std::atoi(samples);
    options.title = "draw bench";
    platform::Window window;
    std::string error;
    if (!window.Open(options, error)) {
        std::printf("draw bench: no window (%s); nothing measured\n", error.c_str());
        return 0;
    }
    window.AttachTo(world);

    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 14, -22});
    cameraObject.transform().LookAt({0, 0, 8});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color(0.55f, 0.75f, 0.95f, 1);

    engine::Material ground(engine::Color(0.35f, 0.6f, 0.35f, 1));
    engine::GameObject& plane = engine::GameObject::Create("Ground");
    plane.transform().SetLocalScale({4, 1, 8});
    plane.AddComponent<engine::MeshFilter>().mesh = engine::BuiltinMesh::Plane;
    plane.AddComponent<engine::MeshRenderer>().SetMaterial(&ground);

    engine::Material body(engine::Color(0.2f, 0.45f, 0.95f, 1)), skin(engine::Color(1.0f, 0.8f, 0.6f, 1));
    for (int i = 0; i < kMembers; ++i) {
        const float r = 0.85f * std::sqrt(static_cast<float>(i)), a = static_cast<float>(i) * 2.39996f;
        Runner({r * std::sin(a), 0, 8 + r * std::cos(a)}, body, skin);
    }
    engine::GameObject& puff = engine::GameObject::Create("Puff");
    puff.transform().SetPosition({0, 1, 0});
    auto& particles = puff.AddComponent<engine::ParticleSystem>();
    particles.loop = true;
    particles.rateOverTime = 200;
    particles.startColor = engine::Color(1, 0.3f, 0.2f, 1);

    for (int i = 0; i < 10; ++i)
        world.Frame();  // warm-up: shaders, buffers, the first poses
    double best = 0;
    for (int round = 0; round < 3; ++round)
        best = std::max(best, Round(world, clock, window));
    const bool met = best >= 60.0;
    std::printf("%-58s %9.1f fps target %-22s %s\n", "2,000 running members drawn at 540 x 960 (software GL)",
                best, ">= 60 fps", met ? "met" : "NOT MET");
    if (const char* shot = std::getenv("DRAW_BENCH_SCREENSHOT")) window.Screenshot(shot, error);
    return 0;
}
