#pragma once

#include <vector>

#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "GAME/Scripts/Data/TextureGroupData.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/TestResultGroup.h"

// TestHistogramAnalysis: runs the histogram recognizer (HistogramAnalysisController) over a labelled test set
// and counts, per letter, how many images it names correctly, keeping every misread image. A development aid:
// StartTestData is meant for a button (it is callable by name) and blocks the frame until every image has
// been recognised; each recognition is announced to the recognizer's listeners as usual. The recognizer is
// handed each image as its `test`, bypassing its own normalisation, so test images must already be cropped,
// padded by 2 and of the training images' size, as captures are saved.
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

class TestHistogramAnalysis : public engine::Script<TestHistogramAnalysis> {
public:
    TestHistogramAnalysis();
    template <class V>
    void Fields(V& v) {
        v("testData", testData);
        v("resultGroups", resultGroups);
        v("processTime", processTime);
    }

    // Empties resultGroups and tests every image of testData in order. An error inside a
    // recognition ends the run at that image with a console error naming it: the groups finished
    // before stay, the group being tested is not added and processTime keeps its old value.
    void StartTestData();

    int TotalTestCount() const;    // images in resultGroups
    int SuccessTestCount() const;  // of which recognised correctly
    int FailTestCount() const { return TotalTestCount() - SuccessTestCount(); }
    float SuccessTestRatio() const;  // 0 when nothing was tested

    engine::Ref<GAME::Scripts::Data::TextureGroupData> testData;  // the labelled test set
    std::vector<TestResultGroup> resultGroups;  // of the last run, in the order of testData.groups
    float processTime = 0.0f;                   // seconds of real time the whole last run took
};

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
