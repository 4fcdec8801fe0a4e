#pragma once

#include <vector>

// IntList: one pattern histogram (256 counts) of one training image, wrapped so that a list of
// histograms can be stored and shown like any other record.
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

class IntList {
public:
    template <class V>
    void Fields(V& v) {
        v("list", list);
    }

    std::vector<int> list;
};

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
