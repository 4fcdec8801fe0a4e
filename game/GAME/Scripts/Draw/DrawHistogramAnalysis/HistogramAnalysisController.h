#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <engine/core/Ref.h>
#include <engine/render/RectInt.h>
#include <engine/render/Texture2D.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Data/TextureGroupData.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawTypeEvent.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramGroup.h"
#include "KelvoStandardUtils/Scripts/Core/Singleton.h"

// HistogramAnalysisController: the alternative recognizer. It describes an image by how often
// each of the 256 patterns of bright and dark neighbours occurs around its pixels, and names a
// drawing after the nearest training image under a distance between these histograms (one
// nearest neighbour). Only the read-out listens to its announcements; the gates use the matrix
// recognizer.
//
// With compareQuarters set (the game's scenes set it), the patterns are counted in each quarter of
// the image on its own and the distance is the sum of the count differences. One histogram of the
// whole image hardly tells an S from a Z, whose strokes make much the same patterns in different
// places; and the root distance weighs each bin by its size, so the empty background, by far the
// largest bin, outweighs the strokes. In the cross-validation between train writers
// (build-image-sets) the two together read 98.8 % of the letters right instead of 94.0 %.
//
// A capture is normalised as the training images were made: cropped to its drawing (widened where it is thin
// to kLetterAspect, DrawUtils::LetterArea), padded to twice its size with the drawing centred, scaled to
// resizeWidth x resizeHeight. Training images are used as stored, so they must already be in that form and
// size. The training histograms are computed once, in Awake. While enabled it listens to the stroke capture's
// OnDrawed; a capture with no drawn pixel is not classified (one console warning, the last results stay).
//
// Neighbourhood code of pixel (x, y), y upwards, one bit per neighbour that is bright (grayscale
// above 0.5); a neighbour left of column 0 or below row 0 is dark, one past the last column or row
// reads the edge pixel:
//   bit 0 (x-1, y-1)  1 (x, y-1)  2 (x+1, y-1)  3 (x+1, y)  4 (x+1, y+1)  5 (x, y+1)  6 (x-1, y+1)
//   7 (x-1, y)
namespace GAME::Scripts::Draw::DrawHistogramAnalysis {

class HistogramAnalysisController
    : public KelvoStandardUtils::Scripts::Core::Singleton<HistogramAnalysisController> {
public:
    template <class V>
    void Fields(V& v) {
        v("trainData", trainData);
        v("resizeWidth", resizeWidth);
        v("resizeHeight", resizeHeight);
        v("OnClassificationCompleted", OnClassificationCompleted);
        v("test", test);
        v("resizedTest", resizedTest);
        v("similarTrain", similarTrain);
        v("id", id);
        v("similarityGroupList", similarityGroupList);
        v("processTime", processTime);
        v("compareQuarters", compareQuarters);
    }

    // Hooks: Awake computes the training histograms; OnEnable / OnDisable add and remove OnDrawed
    // on the stroke capture.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Appends one HistogramGroup per group of trainData, in order (the list is not emptied first).
    // Without trainData it writes a console error and computes nothing.
    void PreCalculateTrainGroupHistograms();

    // Recognition
    // The stroke capture's announcement: normalises drawed into `test` and classifies it. Errors of
    // the recognition (no training data) are written to the console instead of reaching the capture.
    void OnDrawed(engine::Texture2D& drawed);
    // Classifies `test` as it stands, timing it on the real clock; returns the announced letter.
    // Throws std::invalid_argument without a test image and std::runtime_error when there is no
    // training histogram to compare with (no groups, or a group without images).
    GAME::Scripts::Data::DrawTypes Recognize();
    void RecognizeProcess();

    // Histograms and their distance
    static std::vector<int> GetTextureHistogram(const engine::Texture2D& t);      // 256 counts
    static int GetPixelHistogramValue(const engine::Texture2D& t, int x, int y);  // 0..255
    static float GetPixelGrayscaleValue(const engine::Texture2D& t, int x, int y);
    // Per bin sqrt(|h1[i]^2 - h2[i]^2|) in single precision; throws std::invalid_argument unless
    // both hold 256 counts.
    static std::vector<float> HistorgramSimilarityArray(const std::vector<int>& h1,
                                                        const std::vector<int>& h2);
    // The sum of those values, added in bin order in double precision; 0 for equal histograms.
    static float HistogramSimilarityDistance(const std::vector<int>& h1, const std::vector<int>& h2);
    static std::vector<float> TextureSimilarityArray(const engine::Texture2D& t1,
                                                     const engine::Texture2D& t2);
    static float TextureSimilarityDistance(const engine::Texture2D& t1, const engine::Texture2D& t2);

    // What the recognizer compares with compareQuarters: kQuarterCount histograms of 256 counts one
    // after the other, of the pixels in the lower left, lower right, upper left and upper right
    // quarter of t (a pixel is in the right half when x >= width / 2, rounded down, likewise
    // upwards). Codes are read across the quarters' borders, so the quarters together give
    // GetTextureHistogram.
    static std::vector<int> GetQuarterHistograms(const engine::Texture2D& t);
    // The sum of |h1[i] - h2[i]|, a whole number; throws std::invalid_argument unless both hold the
    // same number of counts, 256 or kQuarterCount x 256.
    static float QuarterSimilarityDistance(const std::vector<int>& h1, const std::vector<int>& h2);
    static constexpr int kQuarterCount = 4;

    const std::vector<HistogramGroup>& TrainHistogramGroups() const { return trainHistogramGroups; }

    engine::Ref<GAME::Scripts::Data::TextureGroupData> trainData;  // the labelled training images
    int resizeWidth = 32;  // width a drawing is scaled to before its histogram is taken
    static constexpr float kLetterAspect = 0.5f;  // the crop's least shorter side, of its longer (LetterArea)
    int resizeHeight = 32;                        // height likewise
    DrawTypeEvent OnClassificationCompleted;
    engine::Ref<engine::Texture2D> test;          // the normalised drawing classified last
    engine::Ref<engine::Texture2D> resizedTest;   // test scaled to resizeWidth x resizeHeight
    engine::Ref<engine::Texture2D> similarTrain;  // the training image nearest to the last drawing
    GAME::Scripts::Data::DrawTypes id = GAME::Scripts::Data::DrawTypes::V;  // the letter announced last
    std::vector<float> similarityGroupList;  // per training group, its smallest distance last time
    float processTime = 0.0f;                // seconds of real time the last recognition took
    // Quarter histograms under the plain difference instead of one histogram under the root
    // distance. Read when the training histograms are computed (Awake).
    bool compareQuarters = false;

private:
    HistogramGroup GroupHistograms(const GAME::Scripts::Data::TextureGroup& group,
                                   std::size_t position) const;
    // How many pixels of each quarter have 0, 1, ... 8 bright neighbours (quarter q, n bright at
    // [q * 9 + n]), and of the whole image.
    struct QuarterCounts {
        std::array<int, kQuarterCount * 9> byBright{};
        int total = 0;
    };
    static QuarterCounts CountQuarters(const std::vector<int>& h);
    // A training image's quarter histograms as the comparison reads them: its quarter counts and
    // the bins above 0, largest count first (compareQuarters only).
    struct TrainBin {
        std::uint16_t bin;
        int count;
    };
    struct TrainHistogram {
        QuarterCounts counts;
        std::vector<TrainBin> bins;
    };
    // QuarterSimilarityDistance(h, train), `counts` being h's. Once the distance is known to be at
    // least `limit` it stops and returns a value that is at least `limit` too.
    static float SparseDistance(const std::vector<int>& h, const QuarterCounts& counts,
                                const TrainHistogram& train, float limit);

    std::vector<HistogramGroup> trainHistogramGroups;
    std::vector<std::vector<TrainHistogram>> _trainHistograms;  // per group and image (quarters)
    std::shared_ptr<engine::Texture2D> _testImage;              // owns the normalised capture
    std::shared_ptr<engine::Texture2D> _resizedImage;           // owns resizedTest
    engine::Ref<engine::Texture2D> _resizedFrom;                // the test OnDrawed has scaled already
};

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
