#pragma once

#include <vector>

#include "GAME/Scripts/Data/DrawTypes.h"

// The one body of the two recognition harnesses' TestResultGroup records: each namespace keeps
// its own TestResultGroup type (its own name in the class table, its own TestFailPair), both made
// from this, so what a result group holds and how its ratio is read is written once.
namespace GAME::Scripts::Draw {

template <class FailPair>
class TestResultGroupOf {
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

    Data::DrawTypes id = Data::DrawTypes::V;  // the letter of the group
    int groupTotalCount = 0;                  // images in the group
    int successCount = 0;                     // images recognised as id
    std::vector<FailPair> fails;              // one per misclassified image, in test order
};

}  // namespace GAME::Scripts::Draw
