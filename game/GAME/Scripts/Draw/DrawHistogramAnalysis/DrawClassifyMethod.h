#pragma once

#include <cstdint>
#include <string>

// DrawClassifyMethod: which recognizer's announcements the recognition read-out follows.
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

enum class DrawClassifyMethod : std::int32_t {
    HistogramAnalysis = 0,
    DrawMatrix = 1,
};

// "HistogramAnalysis" or "DrawMatrix"; any other value reads as its number.
inline std::string ToString(DrawClassifyMethod method) {
    switch (method) {
        case DrawClassifyMethod::HistogramAnalysis:
            return "HistogramAnalysis";
        case DrawClassifyMethod::DrawMatrix:
            return "DrawMatrix";
    }
    return std::to_string(static_cast<int>(method));
}

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
