#pragma once

#include <vector>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/TestFailPair.h"

// TestResultGroup: how the matrix recognizer did on one test group.
namespace GAME::Scripts::Draw::DrawMatrixRecognizer {

class TestResultGroup {
public:
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("groupTotalCount", groupTotalCount);
        v("successCount", successCount);
        v("fails", fails);
    }

    // successCount / groupTotalCount in single precision; 0 for a group without images, as the
    // harness-wide ratio gives for an empty set.
    float SuccessRatio() const {
        return groupTotalCount > 0 ? static_cast<float>(successCount) / static_cast<float>(groupTotalCount)
                                   : 0.0f;
    }
    int FailCount() const { return static_cast<int>(fails.size()); }

    GAME::Scripts::Data::DrawTypes id = GAME::Scripts::Data::DrawTypes::V;  // the letter of the group
    int groupTotalCount = 0;                                                // images in the group
    int successCount = 0;                                                   // images recognised as id
    std::vector<TestFailPair> fails;  // one per misclassified image, in test order
};

}  // namespace GAME::Scripts::Draw::DrawMatrixRecognizer
