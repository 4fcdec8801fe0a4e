#pragma once

#include <engine/core/Ref.h>
#include <engine/render/Texture2D.h>

#include "GAME/Scripts/Data/DrawTypes.h"

// TestFailPair: one test image the matrix recognizer got wrong, kept for inspection.
namespace GAME::Scripts::Draw::DrawMatrixRecognizer {

class TestFailPair {
public:
    template <class V>
    void Fields(V& v) {
        v("test", test);
        v("wrongClassify", wrongClassify);
    }

    engine::Ref<engine::Texture2D> test;  // the misclassified test image
    GAME::Scripts::Data::DrawTypes wrongClassify =
        GAME::Scripts::Data::DrawTypes::V;  // the letter announced instead
};

}  // namespace GAME::Scripts::Draw::DrawMatrixRecognizer
