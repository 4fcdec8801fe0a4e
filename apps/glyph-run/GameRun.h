#pragma once

#include "RunOptions.h"

// Sets up the engine and the game for one run and plays it: the settings store, the class
// registrations, the start hooks, the scene; then frames until the recording quits, the frame
// limit is reached or (in a window) the player closes it. Returns the process exit code.
int RunGame(const RunOptions& options);
