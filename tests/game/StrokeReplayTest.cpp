#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <engine/core/Console.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <ostream>

#include "CleanLetters.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/ClassificationText.h"
#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"
#include "HumanLetters.h"
#include "StrokeReplay.h"

namespace {

namespace fs = std::filesystem;
using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawHistogramAnalysis::ClassificationText;
using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawClassifyMethod;
using GAME::Scripts::Draw::Drawing::DrawUtils;
using glyph_tools::CaptureStatus;
using glyph_tools::HumanLetters;
using glyph_tools::LetterSample;
using glyph_tools::Protocol;
using glyph_tools::Split;
using glyph_tools::StrokeReplay;

// Five letters of the train split of the human letters file (its README names the source and the
// licence, CC BY 4.0), one of each, as the tablet recorded them: V, O and S in one stroke, I with
// its two bars and Z with its crossbar as extra strokes.
constexpr const char* kTrainLetters = R"({"samples": [
{"letter": "V", "writer": "trn_UJI_W01", "split": "train", "repetition": 1, "strokes": [
  [[343, 870], [343, 870], [364, 813], [364, 813], [364, 813], [364, 813], [386, 773], [386, 773],
   [386, 773], [383, 826], [383, 826], [379, 914], [378, 969], [381, 1025], [387, 1079],
   [403, 1124], [403, 1124], [448, 1172], [448, 1172], [513, 1146], [513, 1146], [584, 1060],
   [617, 1006], [645, 952], [670, 899], [693, 852], [693, 852], [722, 799], [722, 799], [722, 799],
   [722, 799]]
]},
{"letter": "I", "writer": "trn_UPV_W26", "split": "train", "repetition": 2, "strokes": [
  [[699, 1261], [701, 1280], [695, 1316], [696, 1353], [696, 1400], [698, 1451], [701, 1501],
   [704, 1554], [710, 1601], [713, 1647], [718, 1683], [724, 1717], [728, 1744], [731, 1763],
   [745, 1772], [743, 1787], [743, 1787]],
  [[580, 1816], [580, 1816], [579, 1831], [579, 1831], [603, 1843], [626, 1846], [653, 1849],
   [687, 1846], [725, 1842], [763, 1834], [797, 1828], [838, 1813], [861, 1815], [889, 1804]],
  [[573, 1280], [605, 1269], [623, 1272], [654, 1257], [686, 1255], [731, 1254], [782, 1254],
   [822, 1269], [871, 1264], [900, 1278]]
]},
{"letter": "Z", "writer": "trn_UJI_W04", "split": "train", "repetition": 2, "strokes": [
  [[368, 837], [356, 827], [353, 813], [355, 798], [355, 798], [372, 787], [382, 791], [404, 790],
   [424, 799], [452, 806], [486, 821], [529, 835], [572, 857], [615, 882], [653, 911], [686, 942],
   [708, 977], [722, 1013], [720, 1051], [707, 1086], [690, 1121], [668, 1152], [647, 1184],
   [629, 1207], [617, 1229], [610, 1250], [611, 1269], [623, 1284], [641, 1298], [664, 1308],
   [693, 1316], [723, 1325], [757, 1330], [787, 1336], [822, 1336], [850, 1336], [871, 1335],
   [889, 1330], [901, 1324]],
  [[481, 1123], [472, 1119], [476, 1111], [476, 1111], [495, 1101], [521, 1095], [546, 1096],
   [581, 1094], [620, 1095], [663, 1100], [698, 1109], [735, 1109], [765, 1111]]
]},
{"letter": "O", "writer": "trn_UJI_W01", "split": "train", "repetition": 2, "strokes": [
  [[395, 812], [395, 812], [378, 826], [359, 844], [335, 876], [318, 905], [298, 949], [289, 990],
   [284, 1035], [292, 1074], [316, 1109], [355, 1129], [405, 1133], [467, 1122], [533, 1096],
   [599, 1058], [658, 1007], [705, 949], [737, 890], [751, 834], [742, 786], [709, 749],
   [659, 730], [600, 728], [534, 741], [466, 771], [409, 801], [368, 843], [344, 890], [346, 932]]
]},
{"letter": "S", "writer": "trn_UJI_W01", "split": "train", "repetition": 2, "strokes": [
  [[650, 583], [655, 573], [655, 573], [655, 573], [652, 563], [634, 567], [616, 565], [577, 580],
   [538, 589], [483, 612], [432, 634], [379, 664], [338, 694], [309, 726], [299, 755], [313, 781],
   [349, 802], [401, 820], [462, 836], [528, 852], [588, 869], [638, 889], [673, 911], [684, 940],
   [674, 968], [641, 998], [594, 1028], [538, 1052], [477, 1074], [421, 1091], [372, 1104],
   [338, 1111], [317, 1117], [317, 1117], [331, 1112], [357, 1110], [389, 1106]]
]}
]})";

class StrokeReplayTest : public ::testing::Test {
protected:
    StrokeReplayTest() { engine::Console::SetTerminalEnabled(false); }
    ~StrokeReplayTest() override {
        engine::Console::SetTerminalEnabled(true);
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }

    fs::path Write(const std::string& text) {
        scratch_ =
            fs::temp_directory_path() / ("glyph-replay-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(scratch_);
        std::ofstream(scratch_ / "letters.json", std::ios::binary) << text;
        return scratch_ / "letters.json";
    }
    HumanLetters Load(const std::string& text, Split split) {
        std::string error;
        std::optional<HumanLetters> letters = glyph_tools::LoadHumanLetters(Write(text), split, error);
        EXPECT_TRUE(letters) << error;
        return letters ? std::move(*letters) : HumanLetters{};
    }
    std::unique_ptr<StrokeReplay> Open(bool histogram = true, Protocol protocol = Protocol::Game,
                                       int rate = 60, const std::string& scene = "Game",
                                       float letterHeight = 0.0f) {
        std::string error;
        std::unique_ptr<StrokeReplay> replay = StrokeReplay::Open({.histogram = histogram,
                                                                   .scene = scene,
                                                                   .letterHeight = letterHeight,
                                                                   .protocol = protocol,
                                                                   .rate = rate},
                                                                  error);
        EXPECT_TRUE(replay) << error;
        return replay;
    }

private:
    fs::path scratch_;
};

TEST_F(StrokeReplayTest, RealTrainLettersAreRecognisedThroughTheCapturePath) {
    const HumanLetters letters = Load(kTrainLetters, Split::Train);
    ASSERT_EQ(letters.samples.size(), 5u);
    std::unique_ptr<StrokeReplay> replay = Open();
    ASSERT_TRUE(replay);
    for (const LetterSample& sample : letters.samples) {
        SCOPED_TRACE(ToString(sample.letter) + " " + sample.Name());
        const glyph_tools::ReplayResult result = replay->Replay(sample);
        ASSERT_EQ(result.status, CaptureStatus::Captured);
        EXPECT_TRUE(result.drawSuccess);
        ASSERT_TRUE(result.matrix);
        EXPECT_EQ(result.matrix->letter, sample.letter);
        EXPECT_TRUE(result.histogram);
        EXPECT_EQ(replay->capture().currentLineRenderer->positionCount(), 0) << "ready for the next letter";
    }
}

// The playground's panel: the preview shows the last capture, the button flips the read-out.
TEST_F(StrokeReplayTest, ThePlaygroundPreviewsTheLastCaptureAndSwitchesTheReadOut) {
    const HumanLetters letters = Load(kTrainLetters, Split::Train);
    std::unique_ptr<StrokeReplay> replay = Open(true, Protocol::Game, 60, "DrawPlayground");
    ASSERT_TRUE(replay && !letters.samples.empty());
    engine::Scene& scene = replay->world().loadedScene();
    auto* preview = scene.FindObject("Canvas/PreviewFrame/Capture")->GetComponent<engine::Image>();
    auto* label = scene.FindObject("Canvas/MethodButton/Label")->GetComponent<engine::Text>();
    auto* readOut = scene.FindObject("Canvas/ReadOut")->GetComponent<ClassificationText>();
    replay->world().Frame();
    EXPECT_FALSE(preview->enabled()) << "nothing captured yet";
    EXPECT_EQ(label->text, "Method: DrawMatrix");

    replay->Replay(letters.samples[0]);
    EXPECT_TRUE(preview->enabled());
    EXPECT_EQ(preview->sprite.Get(), replay->capture().Drawed());
    scene.FindObject("Canvas/MethodButton")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(readOut->Method(), DrawClassifyMethod::HistogramAnalysis);
    EXPECT_EQ(label->text, "Method: HistogramAnalysis");
}

// Two bars, one above the other, drawn as two strokes: in the composite replay both are in the one
// capture, with nothing drawn between them.
TEST_F(StrokeReplayTest, TheCompositeReplayPutsTheStrokesOfOneLetterIntoOneCaptureWithTheGapsEmpty) {
    LetterSample bars;
    bars.writer = "trn_TEST_W01";
    for (const float y : {0.0f, 100.0f}) {
        auto& stroke = bars.strokes.emplace_back();
        for (int i = 0; i < 20; ++i)
            stroke.emplace_back(i * 5.0f, y);
    }
    std::unique_ptr<StrokeReplay> replay = Open(false, Protocol::Composite);
    ASSERT_TRUE(replay);
    const glyph_tools::ReplayResult result = replay->Replay(bars);
    ASSERT_EQ(result.status, CaptureStatus::Captured);
    const engine::Texture2D& capture = *result.capture;
    const auto area = DrawUtils::ActiveArea(capture);
    ASSERT_TRUE(area);
    const int middle = area->x + area->width / 2;
    EXPECT_TRUE(DrawUtils::IsActive(capture.GetPixel32(middle, area->y + 1)));
    EXPECT_TRUE(DrawUtils::IsActive(capture.GetPixel32(middle, area->yMax() - 2)));
    EXPECT_FALSE(DrawUtils::IsActive(capture.GetPixel32(middle, area->y + area->height / 2)));
}

// As a gate sees a letter: a first stroke too short for the capture is refused, the next one is
// captured alone and gives the answer, and the strokes after it are not drawn.
TEST_F(StrokeReplayTest, TheGameReplayAnswersWithTheFirstStrokeTheCaptureAccepts) {
    LetterSample sample;
    sample.writer = "trn_TEST_W01";
    sample.strokes = {{{0.0f, 0.0f}, {1.0f, 0.0f}}, {}, {}};
    for (int i = 0; i <= 60; ++i) {
        sample.strokes[1].emplace_back(0.0f, i * 2.0f);
        sample.strokes[2].emplace_back(i * 2.0f, 200.0f);
    }
    std::unique_ptr<StrokeReplay> replay = Open(false);
    ASSERT_TRUE(replay);
    const glyph_tools::ReplayResult result = replay->Replay(sample);
    ASSERT_EQ(result.status, CaptureStatus::Captured);
    EXPECT_EQ(result.acceptedStroke, 1);
    EXPECT_EQ(result.firstStroke, 1);
    EXPECT_EQ(result.refusedStrokes, 1);
    const auto area = DrawUtils::ActiveArea(*result.capture);
    ASSERT_TRUE(area);
    EXPECT_GT(area->height, 4 * area->width) << "the vertical stroke alone";

    LetterSample tap = sample;
    tap.strokes.resize(1);
    const glyph_tools::ReplayResult refused = replay->Replay(tap);
    EXPECT_EQ(refused.status, CaptureStatus::TooShort);
    EXPECT_FALSE(refused.capture);
}

// With the capture waiting for a letter's next stroke (joinInterval), a V written as two halves,
// the second pressed soon after the first came up, is one capture of the Game scene and reads V.
// The same strokes with the pen a long while in the air between them are two letters, and the
// first one answers.
TEST_F(StrokeReplayTest, AJoiningCaptureReadsALetterWrittenInTwoStrokes) {
    LetterSample v;
    v.writer = "trn_TEST_W01";
    v.letter = DrawTypes::V;
    v.strokes.resize(2);
    for (int i = 0; i <= 30; ++i) {
        v.strokes[0].emplace_back(i * 4.0f, i * 10.0f);
        v.strokes[1].emplace_back(240.0f - i * 4.0f, i * 10.0f);
    }
    std::string error;
    std::unique_ptr<StrokeReplay> replay =
        StrokeReplay::Open({.histogram = false, .joinInterval = 0.5f}, error);
    ASSERT_TRUE(replay) << error;
    const glyph_tools::ReplayResult joined = replay->Replay(v);
    ASSERT_EQ(joined.status, CaptureStatus::Captured);
    EXPECT_EQ(joined.firstStroke, 0);
    EXPECT_EQ(joined.acceptedStroke, 1);
    ASSERT_TRUE(joined.matrix);
    EXPECT_EQ(joined.matrix->letter, DrawTypes::V) << "similarity " << joined.matrixSimilarity;
    EXPECT_EQ(replay->capture().LetterPointCount(), 0) << "emptied, ready for the next letter";

    // A pen ten times as slow is ten times as long in the air: past the capture's wait.
    const glyph_tools::ReplayResult apart = replay->Replay(v, {.speed = 0.1f});
    ASSERT_EQ(apart.status, CaptureStatus::Captured);
    EXPECT_EQ(apart.firstStroke, 0);
    EXPECT_EQ(apart.acceptedStroke, 0);
    const auto area = DrawUtils::ActiveArea(*apart.capture);
    ASSERT_TRUE(area);
    EXPECT_GT(area->height, 2 * area->width) << "the first half alone";
}

struct RateCase {
    int rate;
    int points;            // pen points at 100 Hz
    std::uint64_t frames;  // press, moves, release, clearing
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.rate << " Hz, " << c.points << " points";
}

class StrokeReplayRateTest : public StrokeReplayTest, public ::testing::WithParamInterface<RateCase> {};

// The pen's 100 Hz points are played in real time: a stroke of 0.31 s (32 points) holds the pointer
// for the frames of 0.31 s (rounded up) whatever the phone's rate; a single point holds one frame.
TEST_P(StrokeReplayRateTest, AStrokeTakesAsLongAsThePenTook) {
    LetterSample sample;
    sample.writer = "trn_TEST_W01";
    auto& stroke = sample.strokes.emplace_back();
    for (int i = 0; i < GetParam().points; ++i)
        stroke.emplace_back(0.0f, i * 4.0f);
    std::unique_ptr<StrokeReplay> replay = Open(false, Protocol::Game, GetParam().rate);
    ASSERT_TRUE(replay);
    const std::uint64_t before = replay->world().frameCount();
    replay->Replay(sample);
    EXPECT_EQ(replay->world().frameCount() - before, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(SixtyAndHundredTwenty, StrokeReplayRateTest,
                         ::testing::Values(RateCase{60, 32, 1 + 19 + 2}, RateCase{120, 32, 1 + 38 + 2},
                                           RateCase{60, 1, 1 + 1 + 2}),
                         [](const auto& info) {
                             return std::to_string(info.param.rate) + "HzWith" +
                                    std::to_string(info.param.points) + "Points";
                         });

// A straight vertical stroke of 300 pixels, drawn in a quarter of a second, is an I wherever it
// is drawn: through the Game scene's own capture (its board, drawing camera and finger-wide
// brush) as in the playground.
class StrokeReplaySceneTest : public StrokeReplayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StrokeReplaySceneTest, AStraightVerticalStrokeReadsI) {
    LetterSample line;
    line.writer = "trn_TEST_W01";
    auto& stroke = line.strokes.emplace_back();
    for (int i = 0; i <= 25; ++i)
        stroke.emplace_back(500.0f + (i % 3) * 0.5f, 400.0f + i * 12.0f);
    std::unique_ptr<StrokeReplay> replay = Open(true, Protocol::Game, 60, GetParam(), 300.0f);
    ASSERT_TRUE(replay);
    const auto screen = replay->ToScreen(line)[0];
    EXPECT_NEAR(screen.front().y - screen.back().y, 300.0f, 0.5f);
    const glyph_tools::ReplayResult result = replay->Replay(line);
    ASSERT_EQ(result.status, CaptureStatus::Captured);
    ASSERT_TRUE(result.matrix && result.histogram);
    EXPECT_EQ(result.matrix->letter, DrawTypes::I) << "similarity " << result.matrixSimilarity;
    EXPECT_EQ(result.histogram->letter, DrawTypes::I);
}

INSTANTIATE_TEST_SUITE_P(GameAndPlayground, StrokeReplaySceneTest,
                         ::testing::Values("Game", "DrawPlayground"));

// Clean letters drawn 90, 180 and 440 pixels high in the Game scene: both recognizers read each
// one right at every height, and the matrix recognizer compares nearly the same cells at each.
TEST_F(StrokeReplayTest, ALetterReadsTheSameAtEveryHeight) {
    const std::vector<glyph_tools::CleanLetter> clean = glyph_tools::MakeCleanLetters(2, 11);
    std::vector<std::vector<std::string>> cells(clean.size());
    for (const float height : {90.0f, 180.0f, 440.0f}) {
        std::unique_ptr<StrokeReplay> replay = Open(true, Protocol::Game, 60, "Game", height);
        ASSERT_TRUE(replay);
        for (std::size_t k = 0; k < clean.size(); ++k) {
            SCOPED_TRACE(clean[k].description + " at " + std::to_string(static_cast<int>(height)) + " px");
            const glyph_tools::ReplayResult result = replay->Replay(clean[k].sample, clean[k].variation);
            ASSERT_EQ(result.status, CaptureStatus::Captured);
            ASSERT_TRUE(result.matrix && result.histogram && result.matrixCells);
            EXPECT_EQ(result.matrix->letter, clean[k].sample.letter);
            EXPECT_EQ(result.histogram->letter, clean[k].sample.letter);
            std::string ink;
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 7; ++x)
                    ink += DrawUtils::Grayscale(result.matrixCells->GetPixel32(x, y)) >= 0.5f ? '1' : '0';
            cells[k].push_back(ink);
        }
    }
    for (std::size_t k = 0; k < clean.size(); ++k)
        for (std::size_t h = 1; h < cells[k].size(); ++h) {
            int differ = 0;
            for (std::size_t c = 0; c < cells[k][0].size(); ++c)
                differ += cells[k][0][c] != cells[k][h][c];
            EXPECT_LE(differ, 2) << clean[k].description << ": " << cells[k][0] << " and " << cells[k][h];
        }
}

TEST_F(StrokeReplayTest, ALetterIsFittedUprightIntoTheMiddleOfTheDrawArea) {
    std::unique_ptr<StrokeReplay> replay = Open(false);
    ASSERT_TRUE(replay);
    LetterSample sample;
    sample.strokes = {{{100.0f, 500.0f}, {110.0f, 520.0f}}};  // tablet units, y down
    const auto screen = replay->ToScreen(sample)[0];
    const engine::Rect area = replay->drawArea();
    EXPECT_NEAR(screen[0].y - screen[1].y, 0.7f * std::min(area.width(), area.height()), 1e-3f);
    EXPECT_NEAR(screen[1].x - screen[0].x, (screen[0].y - screen[1].y) / 2.0f, 1e-3f);
    const glm::vec2 centre = (screen[0] + screen[1]) * 0.5f;
    EXPECT_NEAR(centre.x, area.center().x, 1e-3f);
    EXPECT_NEAR(centre.y, area.center().y, 1e-3f);
}

// The largest turn between successive segments of a path, in degrees.
float SharpestTurn(const std::vector<glm::vec2>& path) {
    float sharpest = 0.0f;
    for (std::size_t i = 2; i < path.size(); ++i) {
        const glm::vec2 a = path[i - 1] - path[i - 2], b = path[i] - path[i - 1];
        if (glm::length(a) <= 0.0f || glm::length(b) <= 0.0f) continue;
        const float cosine = std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f);
        sharpest = std::max(sharpest, glm::degrees(std::acos(cosine)));
    }
    return sharpest;
}

// A pen moving 10 tablet units a sample (a brisk stroke, as the train writers' are) from `from` to
// `to`, y down, as the tablet records it.
std::vector<glm::vec2> PenLine(glm::vec2 from, glm::vec2 to) {
    std::vector<glm::vec2> points;
    const int steps = static_cast<int>(glm::distance(from, to) / 10.0f);
    for (int k = 0; k <= steps; ++k)
        points.push_back(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
    return points;
}

// Rounding smooths a V's point into a U's bottom but must neither shorten a straight stroke (its
// ends stay put) nor move the V's ends, which keep the letter's width.
TEST_F(StrokeReplayTest, RoundingTakesTheCornerOffAVAndLeavesAStraightStrokeAsItWas) {
    std::unique_ptr<StrokeReplay> replay = Open(false);
    ASSERT_TRUE(replay);
    LetterSample line;
    line.strokes = {PenLine({300.0f, 100.0f}, {300.0f, 400.0f})};
    const auto straight = replay->ToScreen(line)[0];
    const auto rounded = replay->ToScreen(line, {.rounding = 0.12f})[0];
    ASSERT_EQ(rounded.size(), straight.size());
    for (std::size_t i = 0; i < straight.size(); ++i) {
        EXPECT_NEAR(rounded[i].x, straight[i].x, 1e-3f) << i;
        EXPECT_NEAR(rounded[i].y, straight[i].y, 1e-3f) << i;
    }

    LetterSample v;
    auto down = PenLine({0.0f, 0.0f}, {100.0f, 200.0f}), up = PenLine({100.0f, 200.0f}, {200.0f, 0.0f});
    down.insert(down.end(), up.begin() + 1, up.end());
    v.strokes = {down};
    const auto sharp = replay->ToScreen(v)[0];
    const auto soft = replay->ToScreen(v, {.rounding = 0.12f})[0];
    EXPECT_GT(SharpestTurn(sharp), 120.0f);
    EXPECT_LT(SharpestTurn(soft), 30.0f);
    // Its ends are the top corners of the fitted box either way.
    const auto width = [](const std::vector<glm::vec2>& p) { return p.back().x - p.front().x; };
    const auto depth = [](const std::vector<glm::vec2>& p) { return p.front().y - p[p.size() / 2].y; };
    EXPECT_NEAR(soft.front().y, soft.back().y, 1e-3f);
    EXPECT_LT(depth(soft) / width(soft), depth(sharp) / width(sharp) - 0.05f);
}

// A taper widens the bottom and narrows the top by the factors it names; a hook turned the other
// way flicks outward (right off an upward stroke) where the default one curls in (left).
TEST_F(StrokeReplayTest, TaperAndHookTurnShapeTheLetterAsTheyName) {
    std::unique_ptr<StrokeReplay> replay = Open(false);
    ASSERT_TRUE(replay);
    LetterSample box;  // a square drawn from its top left, anticlockwise on screen
    box.strokes = {{{0.0f, 0.0f}, {0.0f, 100.0f}, {100.0f, 100.0f}, {100.0f, 0.0f}, {0.0f, 0.0f}}};
    const auto tapered = replay->ToScreen(box, {.taper = 0.8f})[0];
    const float bottom = tapered[2].x - tapered[1].x, top = tapered[3].x - tapered[4].x;
    EXPECT_NEAR(bottom / top, 1.4f / 0.6f, 1e-3f);

    LetterSample stroke;
    stroke.strokes = {PenLine({100.0f, 300.0f}, {100.0f, 0.0f})};  // upward on screen
    struct Case {
        float turn;
        float towardX;  // the flick's way across: +1 right, -1 left
    };
    for (const Case c : {Case{120.0f, -1.0f}, Case{-100.0f, 1.0f}}) {
        const auto hooked = replay->ToScreen(stroke, {.hook = 0.2f, .hookTurn = c.turn})[0];
        const glm::vec2 flick = hooked.back() - hooked[stroke.strokes[0].size() - 1];
        EXPECT_GT(flick.x * c.towardX, 0.0f) << c.turn;
        EXPECT_GT(std::abs(flick.x), std::abs(flick.y)) << c.turn;
    }
}

// The holdout writers never get past the loader when train is asked for, and a damaged sample
// is named and left out while the others load.
TEST_F(StrokeReplayTest, TheLoaderKeepsOneSplitAndNamesDamagedSamples) {
    const std::string file = R"({"samples": [
        {"letter": "O", "writer": "trn_UJI_W01", "split": "train", "repetition": 1, "strokes": [[[0, 0], [1, 1]]]},
        {"letter": "O", "writer": "tst_UJI_W02", "split": "holdout", "repetition": 1, "strokes": [[[0, 0], [1, 1]]]},
        {"letter": "O", "writer": "tst_UJI_W03", "split": "train", "repetition": 1, "strokes": [[[0, 0], [1, 1]]]},
        {"letter": "O", "writer": "trn_UJI_W04", "split": "train", "repetition": 1, "strokes": [[[0, "y"]]]},
        {"letter": "Q", "writer": "trn_UJI_W05", "split": "train", "repetition": 1, "strokes": [[[0, 0]]]}]})";
    const HumanLetters train = Load(file, Split::Train);
    ASSERT_EQ(train.samples.size(), 1u);
    EXPECT_EQ(train.samples[0].Name(), "trn_UJI_W01-1");
    ASSERT_EQ(train.problems.size(), 3u);
    EXPECT_NE(train.problems[0].find("sample 2 (tst_UJI_W03): \"split\" says train"), std::string::npos)
        << train.problems[0];
    EXPECT_NE(train.problems[1].find("sample 3 (trn_UJI_W04): \"strokes\"[0][0]: expected [x, y]"),
              std::string::npos)
        << train.problems[1];
    EXPECT_NE(train.problems[2].find("\"Q\" is none of V, I, Z, O, S"), std::string::npos)
        << train.problems[2];

    const HumanLetters holdout = Load(file, Split::Holdout);
    ASSERT_EQ(holdout.samples.size(), 1u);
    EXPECT_EQ(holdout.samples[0].writer, "tst_UJI_W02");

    std::string error;
    EXPECT_FALSE(glyph_tools::LoadHumanLetters(Write("{\"samples\": ["), Split::Train, error));
    EXPECT_NE(error.find("letters.json: not a JSON file"), std::string::npos) << error;
}

}  // namespace
