#include "GAME/Scripts/Draw/DrawMatrixRecognizer/TestMatrixRecognizer.h"

#include <exception>
#include <string>

#include <engine/Console.h>
#include <engine/Time.h>

#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"

namespace GAME::Scripts::Draw::DrawMatrixRecognizer {

TestMatrixRecognizer::TestMatrixRecognizer() { Invokable("StartTestData", &TestMatrixRecognizer::StartTestData); }

void TestMatrixRecognizer::StartTestData() {
    const double started = engine::Time::realtimeAsDouble();
    resultGroups.clear();
    DrawRecognizerWithMatrix* found = DrawRecognizerWithMatrix::Instance();
    if (!testData || !found) {
        engine::Console::LogError(std::string("TestMatrixRecognizer: nothing tested, ") +
                                  (!testData ? "testData is not set" : "there is no DrawRecognizerWithMatrix in the scene"));
        return;
    }
    DrawRecognizerWithMatrix& recognizer = *found;
    for (std::size_t g = 0; g < testData->groups.size(); ++g) {
        const GAME::Scripts::Data::TextureGroup& group = testData->groups[g];
        TestResultGroup result;
        result.id = group.id;
        result.groupTotalCount = static_cast<int>(group.textureSet.size());
        for (std::size_t i = 0; i < group.textureSet.size(); ++i) {
            recognizer.test = group.textureSet[i];
            GAME::Scripts::Data::DrawTypes recognised;
            try {
                recognised = recognizer.Recognize();
            } catch (const std::exception& error) {
                engine::Console::LogError("TestMatrixRecognizer: the run stopped at group " + std::to_string(g) + " (" +
                                          ToString(group.id) + ") image " + std::to_string(i) + ": " + error.what());
                return;
            }
            if (recognised == group.id)
                ++result.successCount;
            else
                result.fails.push_back({recognizer.test, recognizer.id});
        }
        resultGroups.push_back(std::move(result));
    }
    processTime = static_cast<float>(engine::Time::realtimeAsDouble() - started);
}

int TestMatrixRecognizer::TotalTestCount() const {
    int total = 0;
    for (const TestResultGroup& group : resultGroups) total += group.groupTotalCount;
    return total;
}

int TestMatrixRecognizer::SuccessTestCount() const {
    int total = 0;
    for (const TestResultGroup& group : resultGroups) total += group.successCount;
    return total;
}

float TestMatrixRecognizer::SuccessTestRatio() const {
    const int total = TotalTestCount();
    return total <= 0 ? 0.0f : static_cast<float>(SuccessTestCount()) / static_cast<float>(total);
}

}  // namespace GAME::Scripts::Draw::DrawMatrixRecognizer
