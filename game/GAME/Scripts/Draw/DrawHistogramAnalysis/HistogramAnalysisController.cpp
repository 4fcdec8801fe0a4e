#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"

#include <algorithm>
#include <cmath>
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

constexpr int kCodes = 256;
constexpr float kBright = 0.5f;
constexpr float kPadding = 2.0f;  // the drawing fills the middle half of the padded image

// The eight neighbours in bit order, y upwards.
constexpr int kNeighbourX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr int kNeighbourY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

void CheckHistogram(const std::vector<int>& h, const char* which) {
    if (h.size() != kCodes)
        throw std::invalid_argument(std::string("HistogramAnalysisController: histogram ") + which +
                                    " holds " + std::to_string(h.size()) + " counts, expected 256");
}

}  // namespace

void HistogramAnalysisController::Awake() {
    PreCalculateTrainGroupHistograms();
}

void HistogramAnalysisController::OnEnable() {
    if (DrawController* capture = DrawController::Instance())
        capture->OnDrawed.AddListener(this, &HistogramAnalysisController::OnDrawed);
}

void HistogramAnalysisController::OnDisable() {
    if (DrawController* capture = DrawController::Instance())
        capture->OnDrawed.RemoveListener(this, &HistogramAnalysisController::OnDrawed);
}

void HistogramAnalysisController::PreCalculateTrainGroupHistograms() {
    if (!trainData) {
        engine::Console::LogError("HistogramAnalysisController on " + gameObject().Path() +
                                  ": trainData is not set, so there is nothing to recognise drawings by");
        return;
    }
    for (std::size_t g = 0; g < trainData->groups.size(); ++g) {
        trainHistogramGroups.push_back(GroupHistograms(trainData->groups[g], g));
        std::vector<std::vector<TrainBin>>& bins = _trainBins.emplace_back();
        for (const IntList& histogram : trainHistogramGroups.back().histogramSet) {
            std::vector<TrainBin>& used = bins.emplace_back();
            for (std::size_t i = 0; i < histogram.list.size(); ++i)
                if (histogram.list[i] != 0) {
                    const auto count = static_cast<float>(histogram.list[i]);
                    used.push_back({static_cast<std::uint8_t>(i), count * count});
                }
            // The largest bins first: a drawing far from this image is then known to be far soonest.
            std::stable_sort(used.begin(), used.end(),
                             [](const TrainBin& a, const TrainBin& b) { return a.square > b.square; });
        }
    }
}

HistogramGroup HistogramAnalysisController::GroupHistograms(const TextureGroup& group,
                                                            std::size_t position) const {
    HistogramGroup histograms;
    histograms.id = group.id;
    int otherSize = 0;
    for (std::size_t i = 0; i < group.textureSet.size(); ++i) {
        IntList entry;
        if (const engine::Texture2D* image = group.textureSet[i].Get()) {
            entry.list = GetTextureHistogram(*image);
            if (image->width() != resizeWidth || image->height() != resizeHeight) ++otherSize;
        } else {
            engine::Console::LogError("HistogramAnalysisController: trainData group " +
                                      std::to_string(position) + " image " + std::to_string(i) +
                                      " is missing; it takes no part");
        }
        histograms.histogramSet.push_back(std::move(entry));
    }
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
    test = _testImage.get();
    // The scaled drawing straight from the capture: the same pixels as scaling `test`, without
    // reading its padding pixel by pixel.
    _resizedImage = DrawUtils::ExpandAndResize(drawed, *area, kPadding, kPadding, engine::Color::Clear(),
                                               resizeWidth, resizeHeight);
    _resizedFrom = test;
    try {
        Recognize();
    } catch (const std::exception& error) {
        engine::Console::LogError(
            std::string("HistogramAnalysisController: the capture was not classified: ") + error.what());
    }
}

DrawTypes HistogramAnalysisController::Recognize() {
    const double started = engine::Time::realtimeAsDouble();
    RecognizeProcess();
    processTime = static_cast<float>(engine::Time::realtimeAsDouble() - started);
    return id;
}

void HistogramAnalysisController::RecognizeProcess() {
    if (!test) throw std::invalid_argument("HistogramAnalysisController: there is no test image to classify");
    if (!trainData)
        throw std::runtime_error("HistogramAnalysisController has no training data (trainData is not set)");
    if (!_resizedImage || _resizedFrom != test)
        _resizedImage = DrawUtils::ResizeBlit(*test, resizeWidth, resizeHeight);
    _resizedFrom.Reset();
    resizedTest = _resizedImage.get();
    similarityGroupList.clear();
    const std::vector<int> histogram = GetTextureHistogram(*resizedTest);
    const int pixels = resizedTest->width() * resizedTest->height();
    std::vector<float> squares(histogram.size());
    for (std::size_t i = 0; i < histogram.size(); ++i)
        squares[i] = static_cast<float>(histogram[i]) * static_cast<float>(histogram[i]);

    float best = std::numeric_limits<float>::max();
    for (std::size_t g = 0; g < trainHistogramGroups.size(); ++g) {
        const HistogramGroup& group = trainHistogramGroups[g];
        float groupBest = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < group.histogramSet.size(); ++i) {
            if (group.histogramSet[i].list.empty()) continue;  // a missing image, reported in Awake
            // Only a distance below the group's best so far matters, so the sum may stop there.
            const float d = SparseDistance(histogram, squares, pixels, _trainBins[g][i], groupBest);
            if (d < best) {
                best = d;
                similarTrain = trainData->groups.at(g).textureSet.at(i);
            }
            groupBest = std::min(groupBest, d);
        }
        if (std::isinf(groupBest))
            throw std::runtime_error("training group " + std::to_string(g) + " (" + ToString(group.id) +
                                     ") has no image to compare with");
        similarityGroupList.push_back(groupBest);
    }
    if (similarityGroupList.empty())
        throw std::runtime_error(
            "HistogramAnalysisController has no training histograms (trainData is empty or not set)");
    const auto winner = std::min_element(similarityGroupList.begin(), similarityGroupList.end());
    id = trainData->groups.at(static_cast<std::size_t>(winner - similarityGroupList.begin())).id;
    OnClassificationCompleted.Invoke(id);
}

std::vector<int> HistogramAnalysisController::GetTextureHistogram(const engine::Texture2D& t) {
    // Brightness once per pixel, with a dark ring below and left of the image and the edge pixel
    // repeated above and right of it, as GetPixelGrayscaleValue reads them.
    const int w = t.width(), h = t.height(), stride = w + 2;
    std::vector<unsigned char> bright(static_cast<std::size_t>(stride) * (h + 2), 0);
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x)
            bright[static_cast<std::size_t>(y + 1) * stride + (x + 1)] =
                DrawUtils::Grayscale(t.GetPixel32(x, y)) > kBright;
    std::vector<int> histogram(kCodes, 0);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            int code = 0;
            for (int bit = 0; bit < 8; ++bit)
                code |= bright[static_cast<std::size_t>(y + 1 + kNeighbourY[bit]) * stride +
                               (x + 1 + kNeighbourX[bit])]
                        << bit;
            ++histogram[static_cast<std::size_t>(code)];
        }
    return histogram;
}

int HistogramAnalysisController::GetPixelHistogramValue(const engine::Texture2D& t, int x, int y) {
    int code = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (GetPixelGrayscaleValue(t, x + kNeighbourX[bit], y + kNeighbourY[bit]) > kBright) code |= 1 << bit;
    return code;
}

float HistogramAnalysisController::GetPixelGrayscaleValue(const engine::Texture2D& t, int x, int y) {
    if (x < 0 || y < 0) return DrawUtils::Grayscale(engine::Color::Black());
    return DrawUtils::Grayscale(t.GetPixel32(x, y));
}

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

float HistogramAnalysisController::HistogramSimilarityDistance(const std::vector<int>& h1,
                                                               const std::vector<int>& h2) {
    double sum = 0.0;
    for (const float value : HistorgramSimilarityArray(h1, h2))
        sum += value;
    return static_cast<float>(sum);
}

float HistogramAnalysisController::SparseDistance(const std::vector<int>& h,
                                                  const std::vector<float>& squares, int hTotal,
                                                  const std::vector<TrainBin>& trainBins, float limit) {
    // A bin empty in the training histogram adds sqrt(h^2) = h exactly, so those bins together add
    // hTotal less the counts of the bins visited here. With counts up to 4096 every square is exact
    // in single precision, every value added is 0 or a float of at least 1 below 2^12 and every
    // partial sum stays below 2^20, so the double sum is exact in any order and equals
    // HistogramSimilarityDistance to the bit. Every value added is at least 0, and so is what the
    // empty bins add, so a partial sum that reaches `limit` already says the distance does.
    // Larger images take the long way.
    if (hTotal > 4096) {
        std::vector<int> train(kCodes, 0);
        for (const TrainBin& t : trainBins)
            train[t.bin] = static_cast<int>(std::lround(std::sqrt(t.square)));
        return HistogramSimilarityDistance(h, train);
    }
    double sum = 0.0;
    std::int64_t rest = hTotal;
    const double stop = limit;
    for (const TrainBin& t : trainBins) {
        sum += std::sqrt(std::fabs(squares[t.bin] - t.square));
        rest -= h[t.bin];
        if (sum >= stop) return static_cast<float>(sum);
    }
    return static_cast<float>(sum + static_cast<double>(rest));
}

std::vector<float> HistogramAnalysisController::TextureSimilarityArray(const engine::Texture2D& t1,
                                                                       const engine::Texture2D& t2) {
    return HistorgramSimilarityArray(GetTextureHistogram(t1), GetTextureHistogram(t2));
}

float HistogramAnalysisController::TextureSimilarityDistance(const engine::Texture2D& t1,
                                                             const engine::Texture2D& t2) {
    double sum = 0.0;
    for (const float value : TextureSimilarityArray(t1, t2))
        sum += value;
    return static_cast<float>(sum);
}

}  // namespace GAME::Scripts::Draw::DrawHistogramAnalysis
