#pragma once

#include <cstdint>

namespace Assets::KelvoSDK::Scripts {

// What kind of level a Level is, for the level designer; the game does not choose by it.
enum class LevelType : std::int32_t {
    Normal = 0,
    Bonus = 1,
    Tutorial = 2,
};

}  // namespace Assets::KelvoSDK::Scripts
