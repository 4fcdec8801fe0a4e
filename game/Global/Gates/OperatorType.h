#pragma once

#include <cstdint>

// OperatorType: what a draw gate's operator does to the crowd. SubAdd adds a whole number of
// members (subtracts when negative); DivMul multiplies by a factor (divides when negative). Level
// files give the number.
enum class OperatorType : std::int32_t {
    SubAdd = 0,
    DivMul = 1,
};
