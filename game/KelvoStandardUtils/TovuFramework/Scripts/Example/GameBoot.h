#pragma once

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

// GameBoot: the game's boot class, created by the locator a frame or more after the services
// run. Start-up work of a game built on the framework goes in its constructor; this game has
// none.
class GameBoot {
public:
    GameBoot() = default;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
