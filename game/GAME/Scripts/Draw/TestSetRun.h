#pragma once

#include <exception>
#include <string>
#include <vector>

#include <engine/core/Console.h>

#include "GAME/Scripts/Data/TextureGroupData.h"

// The run both recognition harnesses share: every image of a labelled test set through one
// recognizer, group by group, counting the right answers and keeping the misread images. The
// harnesses differ only in their records and in what a fail keeps (`makeFail`).
namespace GAME::Scripts::Draw {

// Fills `results` in the order of testData.groups. A recognition that throws ends the run at that
// image with a console error naming it: the groups finished before stay, the group in progress is
// not added. Returns false when the run ended early.
template <class Recognizer, class ResultGroup, class MakeFail>
bool RunTestSet(const char* harness, const Data::TextureGroupData& testData, Recognizer& recognizer,
                std::vector<ResultGroup>& results, MakeFail makeFail) {
    results.clear();
    for (std::size_t g = 0; g < testData.groups.size(); ++g) {
        const Data::TextureGroup& group = testData.groups[g];
        ResultGroup result;
        result.id = group.id;
        result.groupTotalCount = static_cast<int>(group.textureSet.size());
        for (std::size_t i = 0; i < group.textureSet.size(); ++i) {
            recognizer.test = group.textureSet[i];
            Data::DrawTypes recognised;
            try {
                recognised = recognizer.Recognize();
            } catch (const std::exception& error) {
                engine::Console::LogError(std::string(harness) + ": the run stopped at group " +
                                          std::to_string(g) + " (" + ToString(group.id) + ") image " +
                                          std::to_string(i) + ": " + error.what());
                return false;
            }
            if (recognised == group.id)
                ++result.successCount;
            else
                result.fails.push_back(makeFail(recognizer));
        }
        results.push_back(std::move(result));
    }
    return true;
}

template <class ResultGroup>
int TotalTestCount(const std::vector<ResultGroup>& results) {
    int total = 0;
    for (const ResultGroup& group : results)
        total += group.groupTotalCount;
    return total;
}

template <class ResultGroup>
int SuccessTestCount(const std::vector<ResultGroup>& results) {
    int total = 0;
    for (const ResultGroup& group : results)
        total += group.successCount;
    return total;
}

// 0 when nothing was tested.
template <class ResultGroup>
float SuccessTestRatio(const std::vector<ResultGroup>& results) {
    const int total = TotalTestCount(results);
    return total <= 0 ? 0.0f : static_cast<float>(SuccessTestCount(results)) / static_cast<float>(total);
}

}  // namespace GAME::Scripts::Draw
