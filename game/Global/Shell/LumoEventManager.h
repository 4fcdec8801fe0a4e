#pragma once

#include <engine/core/HandlerList.h>

#include "Global/Shell/LumoSingletonManager.h"

// LumoEventManager: the scene singleton that names the shell's three kinds of handler list. The
// kinds have the same shape (parameterless operations bound to their objects, run in the order
// added) and differ only in type, so a state list, a button list and a level list cannot be
// mixed up. Whoever raises one checks that it is not empty first.
class LumoEventManager : public LumoSingletonManager<LumoEventManager> {
public:
    struct GameStateKind {};
    struct GameInputKind {};
    struct GameLevelKind {};

    using GameStateHandler = engine::HandlerList<GameStateKind>;  // a state's entry, exit and steps
    using GameInputHandler = engine::HandlerList<GameInputKind>;  // a button of the screens
    using GameLevelHandler = engine::HandlerList<GameLevelKind>;  // a level built, started, completed, failed
};
