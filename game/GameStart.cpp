/*
 * Starts the engine, registers the game's classes, then seeds the generator if asked.
 */
#include "GameStart.h"

#include <engine/core/Random.h>

#include "ClassTable.h"

void StartGame(engine::World& world, engine::EngineSystems systems, std::optional<std::uint64_t> seed) {
    engine::StartEngine(world, systems);
    RegisterGameClasses();
    if (seed) engine::Random::Seed(*seed);
}
