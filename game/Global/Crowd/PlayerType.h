#pragma once

#include <cstdint>
#include <string>

// PlayerType: the side of a crowd or member. The names double as the scene tags of members:
// contact rules compare an object's tag with PlayerTypeName of the other side.
enum class PlayerType : std::int32_t { Player = 0, Enemy = 1 };

inline constexpr int kPlayerTypeCount = 2;

// "Player" or "Enemy"; a value outside the two reads as its number.
inline std::string PlayerTypeName(PlayerType type) {
    switch (type) {
        case PlayerType::Player:
            return "Player";
        case PlayerType::Enemy:
            return "Enemy";
    }
    return std::to_string(static_cast<int>(type));
}
