#pragma once

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/TestFailPair.h"
#include "GAME/Scripts/Draw/TestResultGroupOf.h"

// TestResultGroup: how the histogram recognizer did on one test group (TestResultGroupOf.h).
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

using TestResultGroup = TestResultGroupOf<TestFailPair>;

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
