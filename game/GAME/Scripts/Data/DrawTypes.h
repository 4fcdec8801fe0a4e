#pragma once

#include <cstdint>
#include <string>

// DrawTypes: the five letters a drawing can be recognised as. The value doubles as a list index:
// the matrix recognizer keeps the similarity of type k at position k, and the letter templates
// are listed in this order.
namespace GAME::Scripts::Data {

enum class DrawTypes : std::uint8_t {
    V = 0,
    I = 1,
    Z = 2,
    O = 3,
    S = 4,
};

inline constexpr int kDrawTypeCount = 5;

// The bare letter ("V" ... "S"), as gates label themselves and the read-out prints it. A value
// outside the five (only a damaged data file makes one) reads as its number, so it shows up
// instead of passing for a letter.
inline std::string ToString(DrawTypes type) {
    switch (type) {
        case DrawTypes::V:
            return "V";
        case DrawTypes::I:
            return "I";
        case DrawTypes::Z:
            return "Z";
        case DrawTypes::O:
            return "O";
        case DrawTypes::S:
            return "S";
    }
    return std::to_string(static_cast<int>(type));
}

inline constexpr bool IsDrawType(long long value) {
    return value >= 0 && value < kDrawTypeCount;
}

}  // namespace GAME::Scripts::Data
