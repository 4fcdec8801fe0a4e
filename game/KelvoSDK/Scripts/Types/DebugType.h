#pragma once

#include <cstdint>

namespace Assets::KelvoSDK::Scripts {

// The debug log's categories; LumoDebugManager gives each a switch and a console prefix.
enum class DebugType : std::int32_t {
    UI = 0,
    Input = 1,
    State = 2,
    GameManager = 3,
    SingletonManager = 4,
    AudioManager = 5,
};

}  // namespace Assets::KelvoSDK::Scripts
