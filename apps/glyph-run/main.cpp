// glyph-run: the game. With a display it opens a window; --headless runs the same game without
// one, fed by a recorded input file, which is how the tests and the tour play it.
#include <iostream>

#include <CLI/CLI.hpp>

#include "GameRun.h"

int main(int argc, char** argv) {
    CLI::App app{"Glyph Run: lead your crowd down the track and draw the letter at every gate."};
    RunOptions options;
    app.add_flag("--headless", options.headless, "Run without a window (the console shows what happens)");
    app.add_option("--scene", options.scene, "Scene to load from assets/scenes/ (default: Game)");
    app.add_option("--replay", options.replayFile, "Play a recorded input file (one event a line)")
        ->check(CLI::ExistingFile);
    app.add_option("--settings", options.settingsPath, "Settings store file (default: in the data folder)");
    app.add_option("--data-dir", options.dataFolder,
                   "Folder for the player's files (default: XDG data folder)");
    app.add_option("--debug", options.debugCategories,
                   "Debug categories to switch on: all, or a comma list of UI, Input, State, GameManager, "
                   "SingletonManager, AudioManager");
    app.add_option("--ui", options.uiFamily,
                   "Family of screens for this run: Runner, Race or Casual "
                   "(default: as the scene says)")
        ->check(CLI::IsMember({"Runner", "Race", "Casual"}));
    app.add_flag("--trace-services", options.traceServices,
                 "Write when each framework service and the boot object are created, with the frame");
    app.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
    auto* screenshot =
        app.add_option("--screenshot", options.screenshotFile,
                       "Write the window's pixels to this PNG file, then stop (works without a display)");
    app.add_option("--at-frame", options.screenshotFrame,
                   "The frame after which --screenshot is taken (default 1)")
        ->check(CLI::PositiveNumber)
        ->needs(screenshot);
    screenshot->excludes("--headless");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << "glyph-run: " << error.what() << " (glyph-run --help lists the options)\n";
        return 2;
    }
    return RunGame(options);
}
