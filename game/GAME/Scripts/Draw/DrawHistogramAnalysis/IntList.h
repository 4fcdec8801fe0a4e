#pragma once

#include <vector>

// IntList: the pattern histograms of one training image (256 counts a quarter of the image), wrapped so that
// a list of histograms can be stored and shown like any other record.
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
