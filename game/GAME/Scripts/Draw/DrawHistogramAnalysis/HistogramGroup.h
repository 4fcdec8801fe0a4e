#pragma once

#include <vector>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/IntList.h"

// HistogramGroup: the histograms of one training group's images, in image order.
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

class HistogramGroup {
public:
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("histogramSet", histogramSet);
    }

    GAME::Scripts::Data::DrawTypes id = GAME::Scripts::Data::DrawTypes::V;
    std::vector<IntList> histogramSet;
};

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
