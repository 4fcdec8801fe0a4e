#pragma once

#include <engine/core/Ref.h>
#include <engine/render/Texture2D.h>

// TestFailPair: one test image the histogram recognizer got wrong, kept for inspection.
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

class TestFailPair {
public:
    template <class V>
    void Fields(V& v) {
        v("test", test);
        v("similar", similar);
    }

    engine::Ref<engine::Texture2D> test;     // the misclassified test image
    engine::Ref<engine::Texture2D> similar;  // the training image the recognizer found nearest
};

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
