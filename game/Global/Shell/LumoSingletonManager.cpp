/*
 * Sends the singleton template's messages to the debug manager, or to the plain console when that
 * manager itself has been destroyed. One flag holds the console path to a single warning until it
 * is reset.
 */
#include "Global/Shell/LumoSingletonManager.h"

#include <engine/core/Console.h>

#include "KelvoSDK/Scripts/Managers/LumoDebugManager.h"
#include "KelvoSDK/Scripts/Types/DebugType.h"

namespace LumoSingletonMessages {
namespace {

bool debugManagerGoneWritten = false;

}  // namespace

void Write(const std::string& message) {
    using Assets::KelvoSDK::Scripts::DebugType;
    using Assets::KelvoSDK::Scripts::LumoDebugManager;
    // Once the debug manager is destroyed, Instance() returns null and this message is dropped;
    // that same call asks for the one-time console warning.
    if (LumoDebugManager* debug = LumoSingletonManager<LumoDebugManager>::Instance())
        debug->PrintDebug(message, DebugType::SingletonManager);
}

void WriteDebugManagerGone(const std::string& message) {
    if (debugManagerGoneWritten) return;
    debugManagerGoneWritten = true;
    engine::Console::LogWarning(message);
}

void ResetForNewWorld() {
    debugManagerGoneWritten = false;
}

}  // namespace LumoSingletonMessages
