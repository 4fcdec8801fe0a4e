#include <cmath>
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
    HistogramAnalysisController& Trained(std::vector<TextureGroup> groups) {
        auto& data = world().assets().CreateTemplate("train").AddComponent<TextureGroupData>();
        data.groups = std::move(groups);
        engine::GameObject& object = engine::GameObject::Create("Recognizer");
        object.SetActive(false);
        auto& recognizer = object.AddComponent<HistogramAnalysisController>();
        recognizer.trainData = &data;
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

// The recognition compares through the non-empty bins of each training histogram only; what it
// finds must be the distance itself, to the bit.
TEST_F(HistogramRecognizerTest, GroupDistancesAreTheDistancesToTheNearestTrainingImage) {
    std::mt19937 random(9);
    std::vector<engine::Texture2D*> training;
    for (int i = 0; i < 4; ++i) {
        engine::Texture2D& image = Image(32, 32);
        for (int p = 0; p < 60 + 40 * i; ++p)
            image.SetPixel(4 + static_cast<int>(random() % 24), 4 + static_cast<int>(random() % 24),
                           engine::Color::White());
        image.Apply();
        training.push_back(&image);
    }
    HistogramAnalysisController& recognizer =
        Trained({TextureGroup{DrawTypes::Z, {training[0], training[1]}},
                 TextureGroup{DrawTypes::S, {training[2], training[3]}}});
    engine::Texture2D& capture = Image(300, 300);
    Fill(capture, 40, 60, 90, 150);
    Fill(capture, 60, 80, 50, 30, engine::Color::Black());
    recognizer.OnDrawed(capture);

    const auto h = HistogramAnalysisController::GetTextureHistogram(*recognizer.resizedTest);
    const auto distance = [&](int i) {
        return HistogramAnalysisController::HistogramSimilarityDistance(
            h, HistogramAnalysisController::GetTextureHistogram(*training[i]));
    };
    EXPECT_EQ(recognizer.similarityGroupList,
              (std::vector<float>{std::min(distance(0), distance(1)), std::min(distance(2), distance(3))}));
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
