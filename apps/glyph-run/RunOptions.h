#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What one run of the game was asked to do, from the command line.
struct RunOptions {
    bool headless = false;
    std::string scene = "Game";         // scenes/<scene>.scene.json
    std::string replayFile;             // recorded input to play
    std::string recordFile;             // where to write what the player does, in the same form
    std::string settingsPath;           // settings store file; empty: the user's data folder
    std::string dataFolder;             // empty: $XDG_DATA_HOME/glyph-run
    std::string debugCategories;        // "UI,State" or "all"; empty: as the scene says
    std::string logFile;                // every console line goes here; the terminal then shows
                                        // only warnings and errors; empty: the terminal shows all
    std::string uiFamily;               // "Runner", "Race" or "Casual"; empty: as the scene says
    bool traceServices = false;         // write each framework service's creation and its frame
    std::optional<long> frames;         // stop after this many frames
    std::string screenshotFile;         // write the window's pixels as a PNG ...
    long screenshotFrame = 1;           // ... after this frame, then stop
    std::optional<std::uint64_t> seed;  // the random generator's seed; none: from the clock
    bool autopilot = false;             // play by itself
    float autopilotSkill = 1.0f;        // 0..1: how carefully the autopilot draws
    int autopilotLevels = 5;            // levels it plays, wrapping after the last as the game does
    bool autopilotGates = false;        // also a line per gate drawn for
    std::optional<int> fromLevel;       // the level to start at, in place of the stored one
};
