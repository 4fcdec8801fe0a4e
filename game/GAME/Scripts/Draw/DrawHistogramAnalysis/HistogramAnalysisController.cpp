/*
 * Names a drawing after the training image whose histogram of neighbour patterns lies nearest.
 * Awake turns the training images into histograms, and must have run before a recognition, which
 * only reads them. A capture then goes through OnDrawed, which crops, pads and scales it, to
 * RecognizeProcess, which compares it with the stored histograms and announces the letter.
 * trainHistogramGroups, _trainHistograms and similarityGroupList run parallel to
 * trainData->groups, so a position in one is used directly as a position in the others.
 */
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include <engine/core/Console.h>
#include <engine/core/Time.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"

namespace GAME::Scripts::Draw::DrawHistogramAnalysis {
namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Data::TextureGroup;
using GAME::Scripts::Draw::Drawing::DrawUtils;

// Eight neighbour bits give 2^8 = 256 codes; this is also the distance between the histograms of
// two quarters in one list.
constexpr int kCodes = 256;
// The comparison with it is strict, so a brightness of exactly 0.5 counts as dark.
constexpr float kBright = 0.5f;
constexpr float kPadding = 2.0f;  // the drawing fills the middle half of the padded image

// The eight neighbours in bit order, y upwards.
constexpr int kNeighbourX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
// Bit i stands for the offset (kNeighbourX[i], kNeighbourY[i]). CountCodes and
// GetPixelHistogramValue share both tables, which keeps their codes equal.
constexpr int kNeighbourY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

// The distance loops index 0 to 255 without a check of their own, so a list of another length has
// to be turned away here.
void CheckHistogram(const std::vector<int>& h, const char* which) {
    if (h.size() != kCodes)
        throw std::invalid_argument(std::string("HistogramAnalysisController: histogram ") + which +
                                    " holds " + std::to_string(h.size()) + " counts, expected 256");
}

// Equal lengths alone are not enough: two empty lists, for instance, would pass as identical with
// distance 0.
void CheckQuarterHistograms(const std::vector<int>& h1, const std::vector<int>& h2) {
    const auto fits = [](std::size_t size) {
        return size == kCodes || size == kCodes * HistogramAnalysisController::kQuarterCount;
    };
    if (h1.size() != h2.size() || !fits(h1.size()))
        throw std::invalid_argument("HistogramAnalysisController: histograms of " +
                                    std::to_string(h1.size()) + " and " + std::to_string(h2.size()) +
                                    " counts cannot be compared; both must hold 256 or 1024");
}

// Code c of pixel (x, y) counted in quarter q of a w x h image: bins[q * 256 + c] when
// `quarters`, bins[c] otherwise.
std::vector<int> CountCodes(const engine::Texture2D& t, bool quarters) {
    // Brightness once per pixel, with a dark ring below and left of the image and the edge pixel
    // repeated above and right of it, as GetPixelGrayscaleValue reads them.
    const int w = t.width(), h = t.height(), stride = w + 2;
    // Pixel (x, y) is kept at (y + 1) * stride + (x + 1), so for w = 32 the stride is 34 and pixel
    // (0, 0) sits at 35. Row 0 and column 0 of the buffer are never written and stay 0, the dark
    // ring; thanks to the ring the neighbour lookup below needs no bounds test.
    std::vector<unsigned char> bright(static_cast<std::size_t>(stride) * (h + 2), 0);
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x)
            bright[static_cast<std::size_t>(y + 1) * stride + (x + 1)] =
                DrawUtils::Grayscale(t.GetPixel32(x, y)) > kBright;
    std::vector<int> histogram(quarters ? kCodes * HistogramAnalysisController::kQuarterCount : kCodes, 0);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // The pixel's own brightness takes no part. With only the right (bit 3) and left (bit
            // 7) neighbours bright the code is 8 + 128 = 136.
            int code = 0;
            for (int bit = 0; bit < 8; ++bit)
                code |= bright[static_cast<std::size_t>(y + 1 + kNeighbourY[bit]) * stride +
                               (x + 1 + kNeighbourX[bit])]
                        << bit;
            // In a 32 x 32 image pixel (20, 5) is right and low, so quarter 1, and code 136 lands
            // in bin 256 + 136 = 392. With an odd width the middle column belongs to the right
            // half: for w = 5 the halves are 2 and 3 columns wide.
            const int quarter = quarters ? (y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0) : 0;
            ++histogram[static_cast<std::size_t>(quarter * kCodes + code)];
        }
    return histogram;
}

}  // namespace

void HistogramAnalysisController::Awake() {
    PreCalculateTrainGroupHistograms();
}

// With no DrawController at this moment nothing is subscribed and no message is written.
void HistogramAnalysisController::OnEnable() {
    if (DrawController* capture = DrawController::Instance())
        capture->OnDrawed.AddListener(this, &HistogramAnalysisController::OnDrawed);
}

void HistogramAnalysisController::OnDisable() {
    if (DrawController* capture = DrawController::Instance())
        capture->OnDrawed.RemoveListener(this, &HistogramAnalysisController::OnDrawed);
}

// Fills two lists in step: the full histograms for every group, and beside them the condensed form
// that SparseDistance reads.
void HistogramAnalysisController::PreCalculateTrainGroupHistograms() {
    if (!trainData) {
        engine::Console::LogError("HistogramAnalysisController on " + gameObject().Path() +
                                  ": trainData is not set, so there is nothing to recognise drawings by");
        return;
    }
    for (std::size_t g = 0; g < trainData->groups.size(); ++g) {
        trainHistogramGroups.push_back(GroupHistograms(trainData->groups[g], g));
        // The entry is added even without compareQuarters, so that index g means the same group in
        // both lists. The reference holds for this pass only, as the next emplace_back may move
        // the elements.
        std::vector<TrainHistogram>& train = _trainHistograms.emplace_back();
        if (!compareQuarters) continue;
        for (const IntList& histogram : trainHistogramGroups.back().histogramSet) {
            // A missing image has an empty list and gets a record with zero counts and no bins,
            // which keeps image i at position i.
            TrainHistogram& t = train.emplace_back();
            t.counts = CountQuarters(histogram.list);
            // The largest bin index is 4 * 256 - 1 = 1023, which fits the 16 bits of
            // TrainBin::bin.
            for (std::size_t i = 0; i < histogram.list.size(); ++i)
                if (histogram.list[i] != 0)
                    t.bins.push_back({static_cast<std::uint16_t>(i), histogram.list[i]});
            // The largest bins first: a drawing far from this image is then known to be far soonest.
            std::stable_sort(t.bins.begin(), t.bins.end(),
                             [](const TrainBin& a, const TrainBin& b) { return a.count > b.count; });
        }
    }
}

// Yields one entry per image of the group, missing ones included; position serves the messages
// only.
HistogramGroup HistogramAnalysisController::GroupHistograms(const TextureGroup& group,
                                                            std::size_t position) const {
    HistogramGroup histograms;
    histograms.id = group.id;
    int otherSize = 0;
    for (std::size_t i = 0; i < group.textureSet.size(); ++i) {
        IntList entry;
        if (const engine::Texture2D* image = group.textureSet[i].Get()) {
            // The flag decides the length of the list, 1024 or 256 counts. RecognizeProcess reads
            // it again, so it must keep its value from here on.
            entry.list = compareQuarters ? GetQuarterHistograms(*image) : GetTextureHistogram(*image);
            if (image->width() != resizeWidth || image->height() != resizeHeight) ++otherSize;
        } else {
            engine::Console::LogError("HistogramAnalysisController: trainData group " +
                                      std::to_string(position) + " image " + std::to_string(i) +
                                      " is missing; it takes no part");
        }
        // Pushed even when empty: RecognizeProcess finds similarTrain in textureSet by the same
        // index i.
        histograms.histogramSet.push_back(std::move(entry));
    }
    // The counts of a histogram add up to the image's pixels. A 64 x 64 image has 4096 against
    // 1024 for 32 x 32, so their plain difference is at least 3072 however alike the letters are.
    if (otherSize > 0)
        engine::Console::LogWarning("HistogramAnalysisController: " + std::to_string(otherSize) +
                                    " training images of group " + std::to_string(position) + " (" +
                                    ToString(group.id) + ") are not " + std::to_string(resizeWidth) + " x " +
                                    std::to_string(resizeHeight) + "; their distances mean little");
    return histograms;
}

void HistogramAnalysisController::OnDrawed(engine::Texture2D& drawed) {
    const std::optional<engine::RectInt> area = DrawUtils::LetterArea(drawed, kLetterAspect);
    if (!area) {
        engine::Console::LogWarning(
            "HistogramAnalysisController: the captured image has no drawn pixel (the "
            "drawing camera saw none of the stroke); nothing was classified");
        return;
    }
    const auto cropped = DrawUtils::CropTexture(drawed, area->x, area->y, area->width, area->height);
    _testImage = DrawUtils::ExpandTexture(*cropped, kPadding, engine::Color::Clear());
    // _testImage keeps the image alive; test is the reference that RecognizeProcess reads and that
    // TestHistogramAnalysis may point at other images.
    test = _testImage.get();
    // The scaled drawing straight from the capture: the same pixels as scaling `test`, without
    // reading its padding pixel by pixel.
    _resizedImage = DrawUtils::ExpandAndResize(drawed, *area, kPadding, kPadding, engine::Color::Clear(),
                                               resizeWidth, resizeHeight);
    // Marks _resizedImage as made from this very test, so RecognizeProcess need not scale it
    // again.
    _resizedFrom = test;
    try {
        Recognize();
    } catch (const std::exception& error) {
        engine::Console::LogError(
            std::string("HistogramAnalysisController: the capture was not classified: ") + error.what());
    }
}

// The time includes the listeners of OnClassificationCompleted, as they run inside
// RecognizeProcess. If that throws, processTime keeps its old value.
DrawTypes HistogramAnalysisController::Recognize() {
    const double started = engine::Time::realtimeAsDouble();
    RecognizeProcess();
    processTime = static_cast<float>(engine::Time::realtimeAsDouble() - started);
    return id;
}

// Finds the smallest distance within each group, then the group with the smallest of those. On the
// way it replaces resizedTest, similarTrain and similarityGroupList, so an exception halfway
// leaves them partly updated while id keeps the previous letter.
void HistogramAnalysisController::RecognizeProcess() {
    if (!test) throw std::invalid_argument("HistogramAnalysisController: there is no test image to classify");
    if (!trainData)
        throw std::runtime_error("HistogramAnalysisController has no training data (trainData is not set)");
    // Scales here whenever test is not the image OnDrawed prepared, as when a test set image has
    // been put in its place.
    if (!_resizedImage || _resizedFrom != test)
        _resizedImage = DrawUtils::ResizeBlit(*test, resizeWidth, resizeHeight);
    // The mark is good for one recognition: a later call with the same test scales it anew, so
    // changed pixels are not missed.
    _resizedFrom.Reset();
    resizedTest = _resizedImage.get();
    similarityGroupList.clear();
    const std::vector<int> histogram =
        compareQuarters ? GetQuarterHistograms(*resizedTest) : GetTextureHistogram(*resizedTest);
    // Computed once per drawing and reused for every training image.
    const QuarterCounts counts = compareQuarters ? CountQuarters(histogram) : QuarterCounts{};

    // best runs over all groups and picks similarTrain, while groupBest starts afresh in each
    // group.
    float best = std::numeric_limits<float>::max();
    for (std::size_t g = 0; g < trainHistogramGroups.size(); ++g) {
        const HistogramGroup& group = trainHistogramGroups[g];
        float groupBest = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < group.histogramSet.size(); ++i) {
            if (group.histogramSet[i].list.empty()) continue;  // a missing image, reported in Awake
            // Only a distance below the group's best so far matters, so the sum may stop there.
            const float d = compareQuarters
                                ? SparseDistance(histogram, counts, _trainHistograms[g][i], groupBest)
                                : HistogramSimilarityDistance(histogram, group.histogramSet[i].list);
            // A distance cut short by SparseDistance is at least groupBest, which is never below
            // best, so it cannot replace similarTrain. On a tie the earlier image stays.
            if (d < best) {
                best = d;
                similarTrain = trainData->groups.at(g).textureSet.at(i);
            }
            groupBest = std::min(groupBest, d);
        }
        // Still infinite means that no image of the group was compared. Skipping the group instead
        // would shift the later entries of similarityGroupList against trainData->groups.
        if (std::isinf(groupBest))
            throw std::runtime_error("training group " + std::to_string(g) + " (" + ToString(group.id) +
                                     ") has no image to compare with");
        similarityGroupList.push_back(groupBest);
    }
    if (similarityGroupList.empty())
        throw std::runtime_error(
            "HistogramAnalysisController has no training histograms (trainData is empty or not set)");
    // Of equal distances the first wins: {40, 12, 12} gives position 1, hence the letter of the
    // second group.
    const auto winner = std::min_element(similarityGroupList.begin(), similarityGroupList.end());
    id = trainData->groups.at(static_cast<std::size_t>(winner - similarityGroupList.begin())).id;
    // id is set before the announcement, so a listener may read it; processTime still belongs to
    // the previous recognition at that point.
    OnClassificationCompleted.Invoke(id);
}

std::vector<int> HistogramAnalysisController::GetTextureHistogram(const engine::Texture2D& t) {
    return CountCodes(t, false);
}

std::vector<int> HistogramAnalysisController::GetQuarterHistograms(const engine::Texture2D& t) {
    return CountCodes(t, true);
}

// Gives the code CountCodes gives this pixel, but reads the neighbours from the texture each time.
int HistogramAnalysisController::GetPixelHistogramValue(const engine::Texture2D& t, int x, int y) {
    int code = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (GetPixelGrayscaleValue(t, x + kNeighbourX[bit], y + kNeighbourY[bit]) > kBright) code |= 1 << bit;
    return code;
}

// Only the low sides are handled here; coordinates past the last column or row go to GetPixel32 as
// they are.
float HistogramAnalysisController::GetPixelGrayscaleValue(const engine::Texture2D& t, int x, int y) {
    if (x < 0 || y < 0) return DrawUtils::Grayscale(engine::Color::Black());
    return DrawUtils::Grayscale(t.GetPixel32(x, y));
}

// Counts 5 and 3 give sqrt(25 - 9) = 4. The same difference of one pixel weighs more in a large
// bin: 1 against 0 gives 1, but 100 against 99 gives sqrt(199), about 14.1. fabs keeps the root
// defined when h2 has the larger count and makes the order of the arguments irrelevant.
std::vector<float> HistogramAnalysisController::HistorgramSimilarityArray(const std::vector<int>& h1,
                                                                          const std::vector<int>& h2) {
    CheckHistogram(h1, "h1");
    CheckHistogram(h2, "h2");
    std::vector<float> values(kCodes);
    for (int i = 0; i < kCodes; ++i) {
        const float a = static_cast<float>(h1[i]), b = static_cast<float>(h2[i]);
        values[i] = std::sqrt(std::fabs(a * a - b * b));
    }
    return values;
}

// The measure used when compareQuarters is off; it visits all 256 bins and has no early stop.
float HistogramAnalysisController::HistogramSimilarityDistance(const std::vector<int>& h1,
                                                               const std::vector<int>& h2) {
    // The values of HistorgramSimilarityArray, summed as they come, without the list.
    CheckHistogram(h1, "h1");
    CheckHistogram(h2, "h2");
    double sum = 0.0;
    for (int i = 0; i < kCodes; ++i) {
        const float a = static_cast<float>(h1[i]), b = static_cast<float>(h2[i]);
        sum += std::sqrt(std::fabs(a * a - b * b));
    }
    return static_cast<float>(sum);
}

std::vector<float> HistogramAnalysisController::TextureSimilarityArray(const engine::Texture2D& t1,
                                                                       const engine::Texture2D& t2) {
    return HistorgramSimilarityArray(GetTextureHistogram(t1), GetTextureHistogram(t2));
}

// The images are not scaled first, so different sizes add to the distance by their pixel counts
// alone.
float HistogramAnalysisController::TextureSimilarityDistance(const engine::Texture2D& t1,
                                                             const engine::Texture2D& t2) {
    return HistogramSimilarityDistance(GetTextureHistogram(t1), GetTextureHistogram(t2));
}

// The plain form of what SparseDistance computes with shortcuts: counts {5, 3} against {2, 4} give
// 3 + 1 = 4.
float HistogramAnalysisController::QuarterSimilarityDistance(const std::vector<int>& h1,
                                                             const std::vector<int>& h2) {
    CheckQuarterHistograms(h1, h2);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < h1.size(); ++i)
        sum += std::abs(h1[i] - h2[i]);
    return static_cast<float>(sum);
}

HistogramAnalysisController::QuarterCounts HistogramAnalysisController::CountQuarters(
    const std::vector<int>& h) {
    QuarterCounts counts;
    for (std::size_t i = 0; i < h.size(); ++i) {
        // A code has 0 to 8 bright neighbours, hence nine sums per quarter. Bin 392 is quarter 1,
        // code 136 with two bits set, so it adds to part 1 * 9 + 2 = 11.
        const std::size_t part = i / kCodes * 9 + static_cast<std::size_t>(std::popcount(i % kCodes));
        // 1024 counts fill parts 0 to 35 exactly; counts beyond those would enter the total only.
        if (part < counts.byBright.size()) counts.byBright[part] += h[i];
        counts.total += h[i];
    }
    return counts;
}

// Tries a cheap lower bound first and visits the bins only if that stays below limit. For the
// first image of a group limit is infinity, which has no integer value; stop then becomes the
// largest 64-bit number and the distance is computed in full.
float HistogramAnalysisController::SparseDistance(const std::vector<int>& h, const QuarterCounts& counts,
                                                  const TrainHistogram& train, float limit) {
    // Every sum here is a whole number, so "at least limit" is "at least limit rounded up".
    const std::int64_t stop = limit >= static_cast<float>(std::numeric_limits<std::int32_t>::max())
                                  ? std::numeric_limits<std::int64_t>::max()
                                  : static_cast<std::int64_t>(std::ceil(limit));
    // The bins of a quarter whose codes have the same number of bright neighbours differ in all
    // by at least as much as their sums do: those 36 sums give a floor of the distance that turns
    // many training images away without visiting their bins.
    std::int64_t floor = 0;
    // If two bins of one part hold 5 and 0 here and 2 and 4 in the training image, the sums 5 and
    // 6 differ by 1, while the bins themselves differ by 3 + 4 = 7. The floor can thus fall short
    // of the distance but never exceed it.
    for (std::size_t part = 0; part < counts.byBright.size(); ++part)
        floor += std::abs(counts.byBright[part] - train.counts.byBright[part]);
    if (floor >= stop) return static_cast<float>(floor);
    // A bin empty in the training histogram adds h's count there, so those bins together add the
    // drawing's pixels less the counts of the bins visited here. The sums are whole numbers, so
    // this is QuarterSimilarityDistance exactly; and as every bin adds at least 0, a partial sum
    // that reaches `limit` already says the distance does.
    std::int64_t sum = 0, rest = counts.total;
    // Say the drawing has 6 pixels in bin a and 4 in b, the training image 7 in a and 3 in c. The
    // visited bins a and c give 1 + 3 = 4, rest is 10 - 6 - 0 = 4 for b, and the result is 8.
    for (const TrainBin& t : train.bins) {
        // h must have the layout of the training histograms, 1024 counts, since the index is not
        // checked.
        const int count = h[t.bin];
        sum += std::abs(count - t.count);
        rest -= count;
        if (sum >= stop) return static_cast<float>(sum);
    }
    return static_cast<float>(sum + rest);
}

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
