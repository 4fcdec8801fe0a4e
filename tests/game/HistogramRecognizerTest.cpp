#include <cmath>
#include <limits>
#include <random>

#include "DrawFixture.h"
#include "GAME/Scripts/Data/TextureGroupData.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"

namespace {

using namespace drawing_tests;
using GAME::Scripts::Data::TextureGroup;
using GAME::Scripts::Data::TextureGroupData;
using GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramAnalysisController;

class HistogramRecognizerTest : public DrawTest {
protected:
    void Heard(DrawTypes type) { announced.push_back(type); }
    void Listen(HistogramAnalysisController& recognizer) {
        recognizer.OnClassificationCompleted.AddListener(static_cast<HistogramRecognizerTest*>(this),
                                                         &HistogramRecognizerTest::Heard);
    }

    // A recognizer trained on `groups`, woken after its training data is set, as a scene loads it.
    HistogramAnalysisController& Trained(std::vector<TextureGroup> groups, bool quarters = false) {
        auto& data = world().assets().CreateTemplate("train").AddComponent<TextureGroupData>();
        data.groups = std::move(groups);
        engine::GameObject& object = engine::GameObject::Create("Recognizer");
        object.SetActive(false);
        auto& recognizer = object.AddComponent<HistogramAnalysisController>();
        recognizer.trainData = &data;
        recognizer.compareQuarters = quarters;
        object.SetActive(true);
        Listen(recognizer);
        return recognizer;
    }

    std::vector<DrawTypes> announced;
};

TEST_F(HistogramRecognizerTest, EveryPixelCountsOnceUnderItsNeighbourhoodCode) {
    engine::Texture2D& black = Image(32, 32);
    Fill(black, 0, 0, 32, 32, engine::Color::Black());
    std::vector<int> expected(256, 0);
    expected[0] = 1024;
    EXPECT_EQ(HistogramAnalysisController::GetTextureHistogram(black), expected);

    engine::Texture2D& dot = Image(32, 32);
    Paint(dot, {{10, 20}});
    expected[0] = 1016;
    for (int bit = 0; bit < 8; ++bit)
        expected[1 << bit] = 1;
    EXPECT_EQ(HistogramAnalysisController::GetTextureHistogram(dot), expected);
}

// In a white 3 x 3 image the ring left of and below the image is dark and the ring above and to
// the right reads the edge pixel.
TEST_F(HistogramRecognizerTest, NeighboursOutsideTheImageAreDarkBelowAndLeftAndTheEdgeAboveAndRight) {
    engine::Texture2D& white = Image(3, 3);
    Fill(white, 0, 0, 3, 3);
    const struct {
        int x, y, code;
    } cases[] = {
        {0, 0, 8 + 16 + 32},             // right, upper right, above
        {1, 1, 255},                     // inside: every neighbour bright
        {2, 2, 255},                     // past the top-right corner reads the corner itself
        {0, 2, 2 + 4 + 8 + 16 + 32},     // left column: nothing to the left
        {2, 0, 8 + 16 + 32 + 64 + 128},  // bottom row: nothing below
    };
    for (const auto& c : cases)
        EXPECT_EQ(HistogramAnalysisController::GetPixelHistogramValue(white, c.x, c.y), c.code)
            << c.x << ", " << c.y;

    std::mt19937 random(3);
    engine::Texture2D& noise = Image(9, 7);
    for (std::uint8_t& byte : noise.rawData())
        byte = static_cast<std::uint8_t>(random());
    std::vector<int> byPixel(256, 0);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y)
            ++byPixel[HistogramAnalysisController::GetPixelHistogramValue(noise, x, y)];
    EXPECT_EQ(HistogramAnalysisController::GetTextureHistogram(noise), byPixel);
}

// Each quarter counts its own pixels, but a pixel's code still reads its neighbours across the
// quarter's border: the pixels around one bright pixel at the middle land in all four quarters.
TEST_F(HistogramRecognizerTest, QuarterHistogramsCountEachQuarterOnItsOwn) {
    engine::Texture2D& dot = Image(32, 32);
    Paint(dot, {{15, 15}});  // the lower left quarter's top right pixel
    std::vector<int> expected(1024, 0);
    for (int quarter = 0; quarter < 4; ++quarter)
        expected[static_cast<std::size_t>(quarter * 256)] = 256;
    const struct {
        int x, y, quarter, code;
    } around[] = {
        {14, 14, 0, 16},   // below left: the dot is to its upper right
        {15, 14, 0, 32},   // below
        {14, 15, 0, 8},    // left
        {16, 14, 1, 64},   // lower right quarter
        {16, 15, 1, 128},  //
        {14, 16, 2, 4},    // upper left quarter
        {15, 16, 2, 2},    //
        {16, 16, 3, 1},    // upper right quarter: the dot is to its lower left
    };
    for (const auto& p : around) {
        EXPECT_EQ(HistogramAnalysisController::GetPixelHistogramValue(dot, p.x, p.y), p.code)
            << p.x << ", " << p.y;
        --expected[static_cast<std::size_t>(p.quarter * 256)];
        ++expected[static_cast<std::size_t>(p.quarter * 256 + p.code)];
    }
    EXPECT_EQ(HistogramAnalysisController::GetQuarterHistograms(dot), expected);

    // An odd size splits at the lower half, and the quarters add up to the whole image's histogram.
    std::mt19937 random(5);
    engine::Texture2D& noise = Image(9, 7);
    for (std::uint8_t& byte : noise.rawData())
        byte = static_cast<std::uint8_t>(random());
    const std::vector<int> quarters = HistogramAnalysisController::GetQuarterHistograms(noise);
    std::vector<int> sum(256, 0), lowerLeft(256, 0);
    for (std::size_t i = 0; i < quarters.size(); ++i)
        sum[i % 256] += quarters[i];
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            ++lowerLeft[HistogramAnalysisController::GetPixelHistogramValue(noise, x, y)];
    EXPECT_EQ(sum, HistogramAnalysisController::GetTextureHistogram(noise));
    EXPECT_EQ(std::vector<int>(quarters.begin(), quarters.begin() + 256), lowerLeft);
}

TEST_F(HistogramRecognizerTest, DistanceAddsTheRootsOfTheSquaredCountDifferences) {
    std::vector<int> black(256, 0), dot(256, 0);
    black[0] = 1024;
    dot[0] = 1016;
    for (int bit = 0; bit < 8; ++bit)
        dot[1 << bit] = 1;
    const float distance = HistogramAnalysisController::HistogramSimilarityDistance(black, dot);
    EXPECT_FLOAT_EQ(distance, std::sqrt(1024.0f * 1024.0f - 1016.0f * 1016.0f) + 8.0f);
    EXPECT_NEAR(distance, 135.75f, 0.005f);
    EXPECT_EQ(HistogramAnalysisController::HistogramSimilarityDistance(dot, dot), 0.0f);
    // Quarter histograms are not what this distance compares.
    EXPECT_THROW(HistogramAnalysisController::HistogramSimilarityDistance(std::vector<int>(1024, 0),
                                                                          std::vector<int>(1024, 0)),
                 std::invalid_argument);
}

TEST_F(HistogramRecognizerTest, QuarterDistanceAddsTheCountDifferences) {
    std::vector<int> black(256, 0), dot(256, 0);
    black[0] = 1024;
    dot[0] = 1016;
    for (int bit = 0; bit < 8; ++bit)
        dot[1 << bit] = 1;
    EXPECT_EQ(HistogramAnalysisController::QuarterSimilarityDistance(black, dot), 16.0f);
    EXPECT_EQ(HistogramAnalysisController::QuarterSimilarityDistance(dot, black), 16.0f);
    EXPECT_EQ(HistogramAnalysisController::QuarterSimilarityDistance(dot, dot), 0.0f);

    // Histograms of different layouts cannot be compared.
    const std::vector<int> quarters(1024, 1);
    EXPECT_EQ(HistogramAnalysisController::QuarterSimilarityDistance(quarters, quarters), 0.0f);
    EXPECT_THROW(HistogramAnalysisController::QuarterSimilarityDistance(black, quarters),
                 std::invalid_argument);
    EXPECT_THROW(HistogramAnalysisController::QuarterSimilarityDistance(std::vector<int>(255, 0),
                                                                        std::vector<int>(255, 0)),
                 std::invalid_argument);
}

// A bar high up and the same bar low down have the same whole-image histogram; only where the
// patterns are tells them apart, as it tells an S from a Z turned over.
TEST_F(HistogramRecognizerTest, WhereThePatternsAreTellsDrawingsApart) {
    engine::Texture2D& low = Image(32, 32);
    Fill(low, 8, 8, 16, 3);
    engine::Texture2D& high = Image(32, 32);
    Fill(high, 8, 21, 16, 3);
    ASSERT_EQ(HistogramAnalysisController::GetTextureHistogram(low),
              HistogramAnalysisController::GetTextureHistogram(high));
    engine::Texture2D& drawn = Image(32, 32);
    Fill(drawn, 9, 20, 14, 3);

    // One histogram of the whole image sees a tie, which the earlier group wins.
    HistogramAnalysisController& whole =
        Trained({TextureGroup{DrawTypes::Z, {&low}}, TextureGroup{DrawTypes::S, {&high}}});
    whole.test = &drawn;
    EXPECT_EQ(whole.Recognize(), DrawTypes::Z);

    HistogramAnalysisController& recognizer =
        Trained({TextureGroup{DrawTypes::Z, {&low}}, TextureGroup{DrawTypes::S, {&high}}}, true);
    recognizer.test = &drawn;
    EXPECT_EQ(recognizer.Recognize(), DrawTypes::S);
    EXPECT_EQ(recognizer.similarTrain.Get(), &high);
    ASSERT_EQ(recognizer.similarityGroupList.size(), 2u);
    EXPECT_LT(recognizer.similarityGroupList[1], recognizer.similarityGroupList[0]);
}

TEST_F(HistogramRecognizerTest, TiesGoToTheEarlierGroupAndTheEarlierImage) {
    engine::Texture2D& ring = Image(32, 32);
    Fill(ring, 8, 8, 16, 16);
    Fill(ring, 10, 10, 12, 12, engine::Color::Clear());
    engine::Texture2D& sameRing = Keep(std::make_unique<engine::Texture2D>(ring));
    HistogramAnalysisController& recognizer =
        Trained({TextureGroup{DrawTypes::O, {&ring}}, TextureGroup{DrawTypes::S, {&sameRing}}});

    recognizer.test = &ring;
    EXPECT_EQ(recognizer.Recognize(), DrawTypes::O);
    EXPECT_EQ(announced, std::vector<DrawTypes>{DrawTypes::O});
    EXPECT_EQ(recognizer.similarityGroupList, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(recognizer.similarTrain.Get(), &ring);
}

// The recognition turns training images away by a floor of the distance and compares through the
// non-empty bins of the others only; what it finds must be the distance itself, to the bit.
TEST_F(HistogramRecognizerTest, GroupDistancesAreTheDistancesToTheNearestTrainingImage) {
    std::mt19937 random(9);
    std::vector<engine::Texture2D*> training;
    for (int i = 0; i < 8; ++i) {
        engine::Texture2D& image = Image(32, 32);
        for (int p = 0; p < 60 + 20 * i; ++p)
            image.SetPixel(4 + static_cast<int>(random() % 24), 4 + static_cast<int>(random() % 24),
                           engine::Color::White());
        image.Apply();
        training.push_back(&image);
    }
    engine::Texture2D& capture = Image(300, 300);
    Fill(capture, 40, 60, 90, 150);
    Fill(capture, 60, 80, 50, 30, engine::Color::Black());
    for (const bool quarters : {false, true}) {
        SCOPED_TRACE(quarters ? "quarters" : "whole image");
        HistogramAnalysisController& recognizer =
            Trained({TextureGroup{DrawTypes::Z, {training[0], training[1], training[2], training[3]}},
                     TextureGroup{DrawTypes::S, {training[4], training[5], training[6], training[7]}}},
                    quarters);
        recognizer.OnDrawed(capture);

        const auto distance = [&](const engine::Texture2D& image) {
            const engine::Texture2D& drawn = *recognizer.resizedTest;
            return quarters ? HistogramAnalysisController::QuarterSimilarityDistance(
                                  HistogramAnalysisController::GetQuarterHistograms(drawn),
                                  HistogramAnalysisController::GetQuarterHistograms(image))
                            : HistogramAnalysisController::TextureSimilarityDistance(drawn, image);
        };
        const auto nearest = [&](int first) {
            float best = std::numeric_limits<float>::max();
            for (int i = first; i < first + 4; ++i)
                best = std::min(best, distance(*training[i]));
            return best;
        };
        EXPECT_EQ(recognizer.similarityGroupList, (std::vector<float>{nearest(0), nearest(4)}));
    }
}

// A stray dot in the background changes the codes of its eight neighbours: 16 counts apart. The
// nearest image of each group comes after a farther one, so a floor of the distance that turned
// images away too eagerly would keep the farther one.
TEST_F(HistogramRecognizerTest, TheNearestImageIsFoundWhereverItIsInItsGroup) {
    const auto ring = [&](std::initializer_list<std::pair<int, int>> dots) -> engine::Texture2D& {
        engine::Texture2D& image = Image(32, 32);
        Fill(image, 8, 8, 16, 16);
        Fill(image, 11, 11, 10, 10, engine::Color::Clear());
        if (dots.size() > 0) Paint(image, dots);
        return image;
    };
    engine::Texture2D& threeDots = ring({{2, 2}, {2, 29}, {29, 2}});
    engine::Texture2D& twoDots = ring({{2, 2}, {29, 29}});
    engine::Texture2D& fourDots = ring({{2, 2}, {2, 29}, {29, 2}, {29, 29}});
    engine::Texture2D& oneDot = ring({{2, 15}});
    HistogramAnalysisController& recognizer = Trained({TextureGroup{DrawTypes::Z, {&threeDots, &twoDots}},
                                                       TextureGroup{DrawTypes::S, {&fourDots, &oneDot}}},
                                                      true);

    recognizer.test = &ring({});
    EXPECT_EQ(recognizer.Recognize(), DrawTypes::S);
    EXPECT_EQ(recognizer.similarityGroupList, (std::vector<float>{32.0f, 16.0f}));
    EXPECT_EQ(recognizer.similarTrain.Get(), &oneDot);
}

TEST_F(HistogramRecognizerTest, ACaptureIsCroppedPaddedByTwoAndScaledBeforeItIsCompared) {
    engine::Texture2D& training = Image(32, 32);
    Fill(training, 8, 8, 16, 16);
    HistogramAnalysisController& recognizer = Trained({TextureGroup{DrawTypes::I, {&training}}});

    engine::Texture2D& capture = Image(512, 512);
    Fill(capture, 100, 300, 64, 64);
    recognizer.OnDrawed(capture);
    ASSERT_TRUE(recognizer.test);
    EXPECT_EQ(recognizer.test->width(), 128);
    EXPECT_EQ(recognizer.test->height(), 128);
    EXPECT_EQ(recognizer.resizedTest->width(), 32);
    EXPECT_EQ(recognizer.similarityGroupList, std::vector<float>{0.0f})
        << "the square lands where the training one is";
    EXPECT_EQ(announced, std::vector<DrawTypes>{DrawTypes::I});
}

TEST_F(HistogramRecognizerTest, WithoutTrainingDataItSaysSoAndAnnouncesNothing) {
    engine::GameObject& object = engine::GameObject::Create("Recognizer");
    auto& recognizer = object.AddComponent<HistogramAnalysisController>();
    Listen(recognizer);
    EXPECT_TRUE(
        console().Contains("HistogramAnalysisController on Recognizer: trainData is not set, so there is "
                           "nothing to recognise drawings by"));
    engine::Texture2D& capture = Image(64, 64);
    Fill(capture, 10, 10, 5, 5);
    recognizer.OnDrawed(capture);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(console().lines().back().level, engine::LogLevel::Error);
}

}  // namespace
