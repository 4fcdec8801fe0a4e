/*
 * Clears the old results, runs the labelled images through the scene's recognizer by way of
 * RunTestSet, and leaves the totals to be worked out from resultGroups on demand.
 */
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/TestHistogramAnalysis.h"

#include <string>

#include <engine/core/Console.h>
#include <engine/core/Time.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"
#include "GAME/Scripts/Draw/TestSetRun.h"

namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

TestHistogramAnalysis::TestHistogramAnalysis() {
    Invokable("StartTestData", &TestHistogramAnalysis::StartTestData);
}

void TestHistogramAnalysis::StartTestData() {
    const double started = engine::Time::realtimeAsDouble();
    // Emptied before the checks, so a run that cannot start leaves no results of an earlier one
    // behind.
    resultGroups.clear();
    HistogramAnalysisController* recognizer = HistogramAnalysisController::Instance();
    if (!testData || !recognizer) {
        engine::Console::LogError(
            std::string("TestHistogramAnalysis: nothing tested, ") +
            (!testData ? "testData is not set" : "there is no HistogramAnalysisController in the scene"));
        return;
    }
    // Both references describe the recognizer's latest recognition, so a pair has to be made
    // before the next one starts.
    const auto makeFail = [](HistogramAnalysisController& r) { return TestFailPair{r.test, r.similarTrain}; };
    if (RunTestSet("TestHistogramAnalysis", *testData, *recognizer, resultGroups, makeFail))
        processTime = static_cast<float>(engine::Time::realtimeAsDouble() - started);
}

// The Draw:: prefix is needed: a plain TotalTestCount would find this member, which takes no
// argument.
int TestHistogramAnalysis::TotalTestCount() const {
    return Draw::TotalTestCount(resultGroups);
}

int TestHistogramAnalysis::SuccessTestCount() const {
    return Draw::SuccessTestCount(resultGroups);
}

float TestHistogramAnalysis::SuccessTestRatio() const {
    return Draw::SuccessTestRatio(resultGroups);
}

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
