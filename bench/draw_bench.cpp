// The window drawing a running crowd: 2,000 members of the shipped member template (one object
// each, its six parts drawn by its pose renderer from the animator's pose: 72 triangles a member),
// every one a player member running while the level scrolls, standing on a crowd's rings and all
// of them in view. Each frame steps the game (the members' physics, their animators) and draws 12,000
// parts, one instanced call per mesh, at the window's 540 x 960 on SDL's offscreen driver (this
// machine's software GL, no display needed), without waiting for vsync. A death puff of particles
// plays among them. The figure is frames per second over 120 frames of 1/60 s, against the target
// of 60; the machine is shared, so the quietest of three rounds counts. A second line, without a
// target, measures the same crowd from close up, as earlier versions of this benchmark did, when
// most of it stands outside the picture.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <engine/anim/ParticleSystem.h>
#include <engine/core/Clock.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/data/AssetStore.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/render/MeshFilter.h>
#include <engine/render/MeshRenderer.h>
#include <platform/Window.h>

#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "GameStart.h"
#include "Global/Scene/MoveZ.h"
#include "KelvoStandardUtils/Scripts/Core/Utils.h"

namespace {

using KelvoStandardUtils::Scripts::Core::Utils;

constexpr int kMembers = 2000;
constexpr int kFrames = 120;

// A member as the crowd makes one: a copy of the template on the player's side, held on its spot.
void Runner(const engine::GameObject& member, const glm::vec3& at) {
    auto* runner = engine::Instantiate(member).GetComponent<GAME::Scripts::CrowdMember>();
    runner->SetPlayerType(PlayerType::Player);
    runner->transform().SetPosition(at);
    runner->destinationPos = at;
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

// Frames per second of the quietest of three rounds, after a warm-up (shaders, buffers, poses).
double Best(engine::World& world, engine::ManualClock& clock, platform::Window& window) {
    for (int i = 0; i < 10; ++i)
        world.Frame();
    double best = 0;
    for (int round = 0; round < 3; ++round)
        best = std::max(best, Round(world, clock, window));
    return best;
}

}  // namespace

int main() {
    auto clockOwned = std::make_unique<engine::ManualClock>();
    engine::ManualClock& clock = *clockOwned;
    engine::World world(std::move(clockOwned));
    StartGame(world, engine::EngineSystems::Default, 1);
    std::string error;
    const engine::GameObject* member = world.assets().LoadTemplate("templates/CrowdMember.json", &error);
    if (!member) {
        std::fprintf(stderr, "draw bench: %s\n", error.c_str());
        return 1;
    }
    engine::GameObject::Create("MoveZ").AddComponent<MoveZ>().isMove = true;  // player members run

    platform::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    if (const char* samples = std::getenv("DRAW_BENCH_MSAA")) options.msaaSamples = std::atoi(samples);
    options.title = "draw bench";
    platform::Window window;
    if (!window.Open(options, error)) {
        std::printf("draw bench: no window (%s); nothing measured\n", error.c_str());
        return 0;
    }
    window.AttachTo(world);

    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 42, -16});
    cameraObject.transform().LookAt({0, 0, 9});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color(0.55f, 0.75f, 0.95f, 1);

    engine::Material ground(engine::Color(0.35f, 0.6f, 0.35f, 1));
    engine::GameObject& plane = engine::GameObject::Create("Ground");
    plane.transform().SetLocalScale({4, 1, 8});
    plane.AddComponent<engine::MeshFilter>().mesh = engine::BuiltinMesh::Plane;
    plane.AddComponent<engine::MeshRenderer>().SetMaterial(&ground);

    // On the crowd's own rings, 0.85 apart, as a crowd of 2,000 stands; the camera sees all of it.
    for (int i = 0; i < kMembers; ++i)
        Runner(*member, glm::vec3(0, 0, 8) + Utils::CalculateCircularPositionWithIndex(i, 0.85f));
    engine::GameObject& puff = engine::GameObject::Create("Puff");
    puff.transform().SetPosition({0, 1, 0});
    auto& particles = puff.AddComponent<engine::ParticleSystem>();
    particles.loop = true;
    particles.rateOverTime = 200;
    particles.startColor = engine::Color(1, 0.3f, 0.2f, 1);

    const double best = Best(world, clock, window);
    std::printf("%-58s %9.1f fps target %-22s %s\n", "2,000 running members drawn at 540 x 960 (software GL)",
                best, ">= 60 fps", best >= 60.0 ? "met" : "NOT MET");
    if (const char* shot = std::getenv("DRAW_BENCH_SCREENSHOT")) window.Screenshot(shot, error);

    // For comparison with earlier figures, which were taken this close: the crowd overflows the
    // picture, so only the members in view are drawn in full.
    cameraObject.transform().SetPosition({0, 14, -22});
    cameraObject.transform().LookAt({0, 0, 8});
    int inView = 0;
    for (const auto* runner : engine::FindAll<GAME::Scripts::CrowdMember>()) {
        const glm::vec3 p =
            camera.WorldToViewportPoint(runner->transform().position() + glm::vec3(0, 0.5f, 0));
        inView += p.z > 0 && p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1 ? 1 : 0;
    }
    const double close = Best(world, clock, window);
    std::printf("the same crowd close up, %d of the 2,000 in view (no target): %.1f fps\n", inView, close);
    return 0;
}
