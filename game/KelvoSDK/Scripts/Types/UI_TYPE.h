#pragma once

#include <cstdint>

namespace Assets::KelvoSDK::Scripts {

// The three families of screens; the UI manager creates the panels of one.
enum class UI_TYPE : std::int32_t {
    Runner = 0,
    Race = 1,
    Casual = 2,
};

}  // namespace Assets::KelvoSDK::Scripts
