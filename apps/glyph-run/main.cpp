// glyph-run: the game. With a display it opens a window; --headless runs the same game without
// one, fed by a recorded input file, which is how the tests and the tour play it.
#include <charconv>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "GameRun.h"

namespace {

constexpr long kMaxFrames = 10'000'000;  // about 46 hours at 60 frames a second

// Says in words what a frame count may be; CLI11's own range check prints the type's limits.
CLI::Validator FrameCount() {
    // CLI11 takes an empty string from a validator as acceptance and anything else as the error to
    // show.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be the number: "12x" stops at the x, and "+5" or " 5" does not
            // parse at all. A number too large for long sets ec. The limit is spelled out again in
            // the message below and in two help texts, which must change along with kMaxFrames.
            if (ec == std::errc() && end == text.data() + text.size() && value >= 1 && value <= kMaxFrames)
                return {};
            return "expected a whole number of frames from 1 to 10000000, got '" + text + "'";
        },
        "FRAMES");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Glyph Run: lead your crowd down the track and draw the letter at every gate."};
    RunOptions options;
    app.add_flag("--headless", options.headless, "Run without a window (the console shows what happens)");
    // Not checked here: RunGame refuses a name that could lead out of the scenes folder.
    app.add_option("--scene", options.scene, "Scene to load from assets/scenes/ (default: Game)");
    app.add_option("--replay", options.replayFile, "Play a recorded input file (one event a line)")
        ->check(CLI::ExistingFile);
    app.add_option(
        "--record", options.recordFile,
        "Write what the player does (pointer, buttons, quit) to this file, in the form --replay reads");
    app.add_option("--settings", options.settingsPath,
                   "Settings store file (default: settings.db in the data folder); a file that is not a "
                   "settings store is refused and left as it is");
    app.add_option("--data-dir", options.dataFolder,
                   "Folder for the player's files: the settings file (unless --settings) and analytics.jsonl "
                   "(default: $XDG_DATA_HOME/glyph-run)");
    // The names are checked by DebugSwitches::Parse in RunGame, before any window opens.
    app.add_option("--debug", options.debugCategories,
                   "Debug categories to switch on: all, none (every one off), or a comma list of UI, Input, "
                   "State, GameManager, SingletonManager, AudioManager");
    app.add_option("--log", options.logFile,
                   "Append every console line to FILE; the terminal then shows only warnings, errors and "
                   "the autopilot's lines");
    // The check matters because RunGame treats any name other than Race and Casual as Runner, so a
    // typing error would otherwise pick that family unnoticed.
    app.add_option("--ui", options.uiFamily,
                   "Family of screens for this run: Runner, Race or Casual "
                   "(default: as the scene says)")
        ->check(CLI::IsMember({"Runner", "Race", "Casual"}));
    app.add_flag("--trace-services", options.traceServices,
                 "Write when each framework service and the boot object are created, with the frame");
    // Bound to an optional, so RunGame can tell a missing --frames from a given one and choose a
    // limit itself.
    app.add_option("--frames", options.frames,
                   "Stop after this many frames, 1 to 10000000 (headless without it: at the recording's quit "
                   "or end, else after 300 frames)")
        ->check(FrameCount());
    // The returned option is kept because the autopilot's own settings below name it in needs(),
    // which refuses them without --autopilot.
    auto* autopilot = app.add_flag("--autopilot", options.autopilot,
                                   "Play by itself (five levels unless --autopilot-levels) and write one "
                                   "line per level");
    // By the formula in this help text, skill 0.5 gives the letter asked with probability 0.5 +
    // 0.25 = 0.75, and skill 0 still gives 0.5.
    app.add_option("--autopilot-skill", options.autopilotSkill,
                   "How carefully the autopilot draws, 0 to 1 (default 1): at skill s it draws the letter "
                   "asked with probability s + (1 - s)/2 (else another one), and its wobble, slant and "
                   "size vary more as s falls")
        ->check(CLI::Range(0.0f, 1.0f))
        ->needs(autopilot);
    app.add_option("--autopilot-levels", options.autopilotLevels,
                   "How many levels the autopilot plays, 1 to 100000 (default 5); after the last level "
                   "the game starts again at level 1")
        ->check(CLI::Range(1, 100000))
        ->needs(autopilot);
    app.add_flag("--autopilot-gates", options.autopilotGates,
                 "Also write one line per gate: level, gate, letter asked, letter read, similarity of the "
                 "letter asked, and what the gate did")
        ->needs(autopilot);
    // RunGame writes this level into the settings store, over the one kept there.
    app.add_option("--from-level", options.fromLevel,
                   "Start at this level (1 to 1000) instead of the one the settings file keeps")
        ->check(CLI::Range(1, 1000));
    // Both would be the world's input source, and RunGame sets the autopilot last, so a recording
    // would go unplayed. Excluding by name needs --replay to be registered already.
    autopilot->excludes("--replay");
    auto* screenshot =
        app.add_option("--screenshot", options.screenshotFile,
                       "Write the window's pixels to this PNG file, then stop (works without a display)");
    // This frame is also where the run stops, so RunGame refuses a --frames that differs from it.
    app.add_option("--at-frame", options.screenshotFrame,
                   "The frame after which --screenshot is taken, 1 to 10000000 (default 1)")
        ->check(FrameCount())
        ->needs(screenshot);
    // The picture is read from the window, and a headless run opens none. Without a display,
    // --screenshot gets an offscreen window instead.
    screenshot->excludes("--headless");
    // Seed 0 counts as given, since the optional then holds a value; only leaving the option out
    // takes the seed from the clock.
    app.add_option("--seed", options.seed,
                   "Seed of the random generator, so a replay plays back the same (default: from the clock)");
    app.footer(
        "The game reads its data from the folder named by the GLYPH_ASSETS environment variable, else from "
        "the assets folder it was built with.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // CallForHelp is itself a ParseError, so it has to be caught first, or --help would be
        // reported as a mistake. exit() prints the help and returns 0.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        // Exit code 2 matches what RunGame returns for options or data files it refuses; 1 is left
        // for failures such as a window that does not open.
        std::cerr << "glyph-run: " << error.what() << " (glyph-run --help lists the options)\n";
        return 2;
    }
    return RunGame(options);
}
