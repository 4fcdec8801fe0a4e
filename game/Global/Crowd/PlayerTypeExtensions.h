#pragma once

#include "Global/Crowd/PlayerType.h"

// PlayerTypeExtensions: the other side of a side.
class PlayerTypeExtensions {
public:
    // (value + 1) modulo the number of sides: Player <-> Enemy.
    static PlayerType Opposite(PlayerType type) {
        return static_cast<PlayerType>((static_cast<int>(type) + 1) % kPlayerTypeCount);
    }
};
