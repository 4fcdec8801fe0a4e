#pragma once

#include "GAME/Scripts/Draw/DrawMatrixRecognizer/TestFailPair.h"
#include "GAME/Scripts/Draw/TestResultGroupOf.h"

// TestResultGroup: how the matrix recognizer did on one test group (TestResultGroupOf.h).
namespace GAME::Scripts::Draw::DrawMatrixRecognizer {

using TestResultGroup = TestResultGroupOf<TestFailPair>;

}  // namespace GAME::Scripts::Draw::DrawMatrixRecognizer
