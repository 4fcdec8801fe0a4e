/*
 * Filters debug messages by category and writes those that pass to the engine console behind a
 * coloured prefix. Each category pairs a switch on the manager with its prefix, and PrintDebug
 * uses the message's type as the index into that table. PrintViaInstance serves callers that hold
 * no reference to the manager.
 */
#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"

#include <array>
#include <cstddef>
#include <string>

#include <engine/core/Console.h>

namespace Assets::KelvoSDK::Scripts {
namespace {

// The switch is held as a pointer to member, so it is read from the manager at each call and a
// change takes effect with the next message.
struct Category {
    bool LumoDebugManager::*enabled;
    const char* prefix;
};

// Indexed by DebugType.
const std::array<Category, 6> kCategories = {{
    {&LumoDebugManager::UIDebug, "<b>Kelvo SDK:</b>\n <color=#008080ff>UI Log: </color> "},
    {&LumoDebugManager::InputDebug, "<b>Kelvo SDK:</b>\n <color=#ff00ffff>Input Log: </color> "},
    {&LumoDebugManager::StateDebug, "<b>Kelvo SDK:</b>\n <color=#800000ff>Game State Log: </color> "},
    {&LumoDebugManager::GameManager, "<b>Kelvo SDK:</b>\n <color=#00ff00ff>Game Manager Log: </color> "},
    {&LumoDebugManager::SingletonManager,
     "<b>Kelvo SDK:</b>\n <color=#00ffffff>Singleton Manager Log: </color> "},
    {&LumoDebugManager::AudioManager,
     "<b>Kelvo SDK:</b>\n <color=#808000ff>AudioManager Manager Log: </color> "},
}};

}  // namespace

void LumoDebugManager::PrintDebug(std::string_view debugMessage, DebugType type) const {
    if (DeactivateDebugs) return;
    // A value outside the enumeration (a bad cast, a damaged data file) has no row and no line.
    const auto index = static_cast<std::size_t>(type);
    // The range test must come first, as it guards the table access after it. With six rows, type
    // 6 is refused, and a negative value turns into a huge index and is refused too.
    if (index >= kCategories.size() || !(this->*kCategories[index].enabled)) return;
    std::string line = kCategories[index].prefix;
    line += debugMessage;
    engine::Console::Log(line);
}

void LumoDebugManager::PrintViaInstance(std::string_view debugMessage, DebugType type) {
    // With no instance the message is dropped.
    if (const LumoDebugManager* debug = Instance()) debug->PrintDebug(debugMessage, type);
}

}  // namespace Assets::KelvoSDK::Scripts
