#pragma once

// The engine's start-up, the one sequence every entry point runs (the apps, the tools, the
// benchmarks, the test fixtures), usually through the game's StartGame (game/GameStart.h):
//
//   engine::World world(std::move(clock));
//   engine::StartEngine(world);                                  // the default systems
//   window.AttachTo(world);                                      // a window, after the systems
//   world.GetSystem<engine::AudioSystem>()->SetOutput(&speakers); // sound output, if any
//
// It sits above every other concern of the engine: the one place that knows them all.
namespace engine {

class World;

// Which of the engine's frame systems a World gets.
enum class EngineSystems {
    // Physics, rendering into cameras' target textures, UI events, audio and animation: what a
    // game run needs, with a window or without one (the stroke capture reads a camera's texture).
    Default,
    // The same without rendering, for runs that never read a picture: the game's logic tests,
    // the crowd and shell fixtures, benchmarks of logic.
    Headless,
};

// Makes the engine's component classes known to data files under their plain names (Camera,
// LineRenderer, MeshFilter, MeshRenderer, TextMesh, the physics classes, Animator, ParticleSystem,
// AudioSource, the screen UI classes) and the asset kinds to the AssetStore (".png", ".rendertexture",
// ".mat", ".wav", ".mixer"), and gives the console's terminal the rich-text reading
// (TerminalText.h). Process-wide; the first call does it, later calls change nothing.
void RegisterEngineComponents();

// RegisterEngineComponents, then the chosen systems added to `world` in the order the frame needs
// (EngineStart.cpp says why each comes where it does). Call once per World, before its first
// scene loads and before a window attaches; a second call adds nothing.
void StartEngine(World& world, EngineSystems systems = EngineSystems::Default);

}  // namespace engine
