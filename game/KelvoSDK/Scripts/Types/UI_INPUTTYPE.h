#pragma once

#include <cstdint>

namespace Assets::KelvoSDK::Scripts {

// The kind of input the game uses; the tutorial panels show the matching hint.
enum class UI_INPUTTYPE : std::int32_t {
    DragToMove = 0,
    TapAndHold = 1,
    Swipe = 2,
    Swerve = 3,
    TapToStart = 4,
    Sling = 5,
};

}  // namespace Assets::KelvoSDK::Scripts
