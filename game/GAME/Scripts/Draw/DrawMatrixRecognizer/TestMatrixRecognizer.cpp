/*
 * Runs the scene's matrix recognizer over a set of test images and keeps the outcome in
 * resultGroups, from which the count and ratio methods are computed on each call.
 */
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/TestMatrixRecognizer.h"

#include <string>

#include <engine/core/Console.h>
#include <engine/core/Time.h>

#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "GAME/Scripts/Draw/TestSetRun.h"

namespace GAME::Scripts::Draw::DrawMatrixRecognizer {

TestMatrixRecognizer::TestMatrixRecognizer() {
    Invokable("StartTestData", &TestMatrixRecognizer::StartTestData);
}

void TestMatrixRecognizer::StartTestData() {
    const double started = engine::Time::realtimeAsDouble();
    // Cleared before the checks, so a run that can't start reports no results of an earlier one.
    resultGroups.clear();
    DrawRecognizerWithMatrix* recognizer = DrawRecognizerWithMatrix::Instance();
    if (!testData || !recognizer) {
        engine::Console::LogError(
            std::string("TestMatrixRecognizer: nothing tested, ") +
            (!testData ? "testData is not set" : "there is no DrawRecognizerWithMatrix in the scene"));
        return;
    }
    // Copies the recognizer's current `test` and id, so it describes whichever recognition ran
    // last.
    const auto makeFail = [](DrawRecognizerWithMatrix& r) { return TestFailPair{r.test, r.id}; };
    if (RunTestSet("TestMatrixRecognizer", *testData, *recognizer, resultGroups, makeFail))
        processTime = static_cast<float>(engine::Time::realtimeAsDouble() - started);
}

int TestMatrixRecognizer::TotalTestCount() const {
    // The Draw:: prefix is needed: the bare name would find this member, which takes no argument.
    return Draw::TotalTestCount(resultGroups);
}

int TestMatrixRecognizer::SuccessTestCount() const {
    return Draw::SuccessTestCount(resultGroups);
}

float TestMatrixRecognizer::SuccessTestRatio() const {
    return Draw::SuccessTestRatio(resultGroups);
}

}  // namespace GAME::Scripts::Draw::DrawMatrixRecognizer
