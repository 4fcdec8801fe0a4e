#pragma once

#include <cstdint>
#include <optional>

#include <engine/start/EngineStart.h>

namespace engine {
class World;
}

// The game's start-up, on top of the engine's: every entry point that runs the game's classes
// (both apps, the tools, the benchmarks, the test fixtures) calls it once per World, right after
// making the World and before its first scene, and calls nothing else of the sequence.
//
// It runs the engine's start-up (StartEngine with `systems`), then registers the class table
// (RegisterGameClasses), then seeds the one generator with `seed` (--seed N, or the clock for a
// run that should differ from the last; none leaves the generator as it stands, its fixed default
// in a fresh process). The class table comes after the engine's registrations: a game class
// registered under an engine class's name is the one data files get. The seed comes last, so
// nothing registered draws from the generator before a run's first number.
void StartGame(engine::World& world, engine::EngineSystems systems = engine::EngineSystems::Default,
               std::optional<std::uint64_t> seed = std::nullopt);
