// The player's own letter templates: kept in a real settings file, read back by a later launch,
// used by the matrix recognizer, skipped when damaged, forgotten on request; and the teach screen
// of every family driven through the shipped Game scene's buttons and stroke capture.

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/store/SettingsStore.h>
#include <engine/ui/RectTransform.h>

#include "DrawFixture.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "Global/Gates/DrawGate.h"
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"
#include "ShellFixture.h"
#include "TestTempPath.h"
#include "Tools/TaughtLetters.h"
#include "Tools/TeachLettersScreen.h"

namespace {

using drawing_tests::DrawTest;
using drawing_tests::Fill;
using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;
using glyph::TaughtLetters;
using glyph::TeachLettersScreen;
using Lesson = TaughtLetters::Lesson;

// Paints a drawing of 5 x 5 cells, rows from the top, each cell `cell` pixels, into a capture of
// the game's size. The recognizer crops it to its ink, so it sees exactly these cells.
engine::Texture2D& Drawing(engine::Texture2D& image, const std::vector<std::string>& rows, int cell = 40) {
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '1')
                Fill(image, 60 + static_cast<int>(x) * cell, 400 - static_cast<int>(y + 1) * cell, cell,
                     cell);
    return image;
}

// A V drawn like a U: with the plain letters it reads as O. A second U with rounded lower corners
// is the same hand drawing it again.
const std::vector<std::string> kFlatV = {"10001", "10001", "10001", "10001", "11111"};
const std::vector<std::string> kFlatVAgain = {"10001", "10001", "10001", "10001", "01110"};
const char* const kFlatVStored = "v1 V 0000000/0100010/0100010/0100010/0100010/0111110/0000000";

class TaughtLettersTest : public DrawTest {
protected:
    TaughtLettersTest() : file_(TestTempPath("glyph-taught-", ".db")) { Reopen(); }
    ~TaughtLettersTest() override {
        if (holder_) engine::Destroy(*holder_);
        world().SetSettings(nullptr);
        store_.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file_.string() + suffix);
    }

    // As a later launch finds it: the settings file opened afresh, and a new recognizer with the
    // five plain letters and the player's templates loaded at its first frame.
    void Reopen() {
        if (holder_) engine::Destroy(*holder_);
        store_.reset();
        store_ = engine::SettingsStore::Open(file_.string());
        world().SetSettings(store_.get());
        holder_ = &engine::GameObject::Create("Recognizer");
        recognizer_ = &holder_->AddComponent<DrawRecognizerWithMatrix>();
        recognizer_->drawMatrixData = PlainLetters();
        taught_ = &holder_->AddComponent<TaughtLetters>();
        taught_->recognizer = recognizer_;
        Step();
    }

    DrawTypes Read(const std::vector<std::string>& rows) {
        recognizer_->test = &Drawing(Image(512, 512), rows);
        return recognizer_->Recognize();
    }

    std::vector<std::string> Warnings() {
        std::vector<std::string> found;
        for (const auto& line : console().lines())
            if (line.level == engine::LogLevel::Warning) found.push_back(line.text);
        return found;
    }

    engine::SettingsStore& store() { return *store_; }
    TaughtLetters& taught() { return *taught_; }
    DrawRecognizerWithMatrix& recognizer() { return *recognizer_; }

private:
    std::filesystem::path file_;
    std::unique_ptr<engine::SettingsStore> store_;
    engine::GameObject* holder_ = nullptr;
    DrawRecognizerWithMatrix* recognizer_ = nullptr;
    TaughtLetters* taught_ = nullptr;
};

TEST_F(TaughtLettersTest, ATaughtTemplateIsStoredReadBackByTheNextLaunchAndReadsAnOddLetterRight) {
    ASSERT_EQ(Read(kFlatVAgain), DrawTypes::O) << "the plain letters misread a flat V";
    const engine::Texture2D* read = recognizer().test.Get();
    const std::vector<float> similarities = recognizer().similarityGroupList;
    ASSERT_EQ(taught().Teach(DrawTypes::V, 0, Drawing(Image(512, 512), kFlatV, 23)), Lesson::Taught);
    EXPECT_EQ(recognizer().test.Get(), read) << "teaching leaves the last recognition as it was";
    EXPECT_EQ(recognizer().similarityGroupList, similarities);
    EXPECT_EQ(Read(kFlatVAgain), DrawTypes::V) << "from the next stroke on";
    EXPECT_EQ(store().GetString("taught/V/0"), kFlatVStored);

    Reopen();
    EXPECT_EQ(taught().Count(), 1);
    ASSERT_EQ(recognizer().drawMatrixData.size(), 6u);
    EXPECT_EQ(recognizer().drawMatrixData.back()->drawType, DrawTypes::V);
    EXPECT_EQ(Read(kFlatVAgain), DrawTypes::V);
    EXPECT_NEAR(recognizer().GetSimilarity(DrawTypes::V), 47.0f / 49.0f, 1e-5f)
        << "the gate reads the taught template's similarity";
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

TEST_F(TaughtLettersTest, TeachingADrawingAgainReplacesItAndAnEmptyCaptureTeachesNothing) {
    ASSERT_EQ(taught().Teach(DrawTypes::V, 1, Drawing(Image(512, 512), kFlatV)), Lesson::Taught);
    ASSERT_EQ(taught().Teach(DrawTypes::V, 1, Drawing(Image(512, 512), kFlatVAgain)), Lesson::Taught)
        << "judged without the flat V it replaces, which would read it as V";
    EXPECT_EQ(taught().Count(), 1);
    EXPECT_EQ(recognizer().drawMatrixData.size(), 6u);
    EXPECT_EQ(Read(kFlatV), DrawTypes::V) << "the second flat V still reads the first";

    EXPECT_EQ(taught().Teach(DrawTypes::V, 1,
                             Drawing(Image(512, 512), {"10001", "10001", "01010", "01010", "00100"})),
              Lesson::AlreadyRead);
    EXPECT_EQ(taught().Count(), 0) << "a plain V replaces the flat one with nothing";
    EXPECT_FALSE(store().HasKey("taught/V/1"));
    EXPECT_EQ(Read(kFlatVAgain), DrawTypes::O) << "the flat V was replaced";

    ASSERT_EQ(taught().Teach(DrawTypes::V, 0, Drawing(Image(512, 512), kFlatV)), Lesson::Taught);
    EXPECT_EQ(taught().Teach(DrawTypes::I, 0, Image(512, 512)), Lesson::Refused);
    EXPECT_EQ(
        taught().Teach(DrawTypes::I, TaughtLetters::kSamplesPerLetter, Drawing(Image(512, 512), kFlatV)),
        Lesson::Refused);
    EXPECT_FALSE(store().HasKey("taught/I/0"));
    EXPECT_EQ(taught().Count(), 1);
}

// Whether a drawing is kept depends on what the recognizer reads with everything it holds now,
// the player's earlier templates too: only a drawing that strictly reads as its letter is left out.
TEST_F(TaughtLettersTest, OnlyADrawingTheGameDoesNotAlreadyReadAsItsLetterIsKept) {
    ASSERT_EQ(taught().Teach(DrawTypes::V, 0, Drawing(Image(512, 512), kFlatV)), Lesson::Taught);
    struct Case {
        DrawTypes letter;
        int sample;
        std::vector<std::string> rows;
        Lesson expected;
        const char* why;
    };
    const Case cases[] = {
        {DrawTypes::V, 1, kFlatV, Lesson::AlreadyRead, "the player's first flat V reads it as V now"},
        {DrawTypes::O, 0, kFlatV, Lesson::Taught, "an O drawn as the player's V is no O to the game"},
        {DrawTypes::O, 1, kFlatV, Lesson::Taught, "tied with the player's V, so not surely an O"},
        {DrawTypes::I, 0, {"00100", "00100", "00100", "00100", "00100"}, Lesson::AlreadyRead, "a plain I"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(taught().Teach(c.letter, c.sample, Drawing(Image(512, 512), c.rows)), c.expected) << c.why;
        EXPECT_EQ(store().HasKey(TaughtLetters::Key(c.letter, c.sample)), c.expected == Lesson::Taught)
            << c.why;
    }
    EXPECT_EQ(taught().Count(), 3);
    EXPECT_EQ(recognizer().drawMatrixData.size(), 8u);
}

// Each row as something else (another program, an older or later game, a damaged disk) left it.
struct DamagedRow {
    const char* key;
    const char* text;  // nullptr: an integer is stored instead
    const char* problem;
};

TEST_F(TaughtLettersTest, DamagedRowsAreSkippedWithAWarningNamingTheKeyAndTheRestStillLoad) {
    const DamagedRow rows[] = {
        {"taught/V/1", "v2 V 0000000/0100010/0100010/0100010/0100010/0111110/0000000", "format v2"},
        {"taught/I/0", "0000000/0001000/0001000/0001000/0001000/0001000/0000000", "not a taught template"},
        {"taught/I/1", "v1 I 0000000/0001000/0001000/0001000/0001000/0001000", "42 cells in 6 rows"},
        {"taught/Z/0", "v1 Z 0000000/0111110/000100/0001000/0010000/0111110/0000000", "row 2 has 6 cells"},
        {"taught/Z/1", "v1 Z 0000000/0111110/0000100/00x1000/0010000/0111110/0000000", "row 3, cell 2"},
        {"taught/O/0", "v1 Q 0000000/0011100/0100010/0100010/0100010/0011100/0000000", "out of range"},
        {"taught/O/1", "v1 S 0000000/0011100/0100010/0100010/0100010/0011100/0000000", "not of the letter"},
        {"taught/S/0", nullptr, "not a text"},
        {"taught/S/1", "v1 S 0000000/0000000/0000000/0000000/0000000/0000000/0000000", "no cell is inked"},
        {"taught/V/0", kFlatVStored, nullptr},
    };
    for (const DamagedRow& row : rows)
        row.text ? store().SetString(row.key, row.text) : store().SetInt(row.key, 7);
    Reopen();

    EXPECT_EQ(taught().Count(), 1) << "only taught/V/0 is sound";
    EXPECT_EQ(Read(kFlatVAgain), DrawTypes::V);
    const std::vector<std::string> warnings = Warnings();
    for (const DamagedRow& row : rows) {
        if (!row.problem) continue;
        const auto named = std::find_if(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.find(std::string(row.key) + " is skipped") != std::string::npos;
        });
        ASSERT_NE(named, warnings.end()) << row.key;
        EXPECT_NE(named->find(row.problem), std::string::npos) << *named;
        EXPECT_TRUE(store().HasKey(row.key)) << row.key << " is left as it was until the player forgets";
    }
    EXPECT_EQ(warnings.size(), std::size(rows) - 1);
}

TEST_F(TaughtLettersTest, ForgetRemovesEveryTaughtRowAndTemplate) {
    for (int k = 0; k < GAME::Scripts::Data::kDrawTypeCount; ++k)
        for (int sample = 0; sample < TaughtLetters::kSamplesPerLetter; ++sample)
            store().SetString(
                TaughtLetters::Key(static_cast<DrawTypes>(k), sample),
                "v1 " + ToString(static_cast<DrawTypes>(k)) + std::string(kFlatVStored).substr(4));
    store().SetString("taught/S/1", "v9 damaged");
    store().SetInt("level", 4);
    Reopen();
    ASSERT_EQ(recognizer().drawMatrixData.size(), 14u);

    taught().Forget();
    EXPECT_EQ(taught().Count(), 0);
    EXPECT_EQ(recognizer().drawMatrixData.size(), 5u);
    EXPECT_EQ(Read(kFlatVAgain), DrawTypes::O) << "from the next stroke on";

    Reopen();
    for (int k = 0; k < GAME::Scripts::Data::kDrawTypeCount; ++k)
        for (int sample = 0; sample < TaughtLetters::kSamplesPerLetter; ++sample)
            EXPECT_FALSE(store().HasKey(TaughtLetters::Key(static_cast<DrawTypes>(k), sample)));
    EXPECT_EQ(store().GetInt("level"), 4) << "nothing else is forgotten";
    EXPECT_EQ(recognizer().drawMatrixData.size(), 5u);
}

// A tool replaying letters through a scene keeps no player's settings: the scene still runs.
TEST_F(DrawTest, WithoutASettingsStoreNothingIsTaughtAndNothingFails) {
    auto& object = engine::GameObject::Create("Recognizer");
    auto& recognizer = object.AddComponent<DrawRecognizerWithMatrix>();
    recognizer.drawMatrixData = PlainLetters();
    auto& taught = object.AddComponent<TaughtLetters>();
    Step();
    EXPECT_EQ(taught.Teach(DrawTypes::V, 0, Drawing(Image(512, 512), kFlatV)), Lesson::Refused);
    taught.Forget();
    EXPECT_EQ(taught.Count(), 0);
    EXPECT_EQ(recognizer.drawMatrixData.size(), 5u);
    EXPECT_EQ(WarningCount(), 0u);
}

// ---- the teach screen in the shipped Game scene ------------------------------------------------

// The player's settings file, made before the shell's World and closed after it.
struct SettingsFile {
    SettingsFile()
        : path(TestTempPath("glyph-teach-", ".db")), store(engine::SettingsStore::Open(path.string())) {}
    ~SettingsFile() {
        store.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path.string() + suffix);
    }
    std::filesystem::path path;
    std::unique_ptr<engine::SettingsStore> store;
};

class TeachScreenTest : public SettingsFile, public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    TeachScreenTest() : ShellTest(engine::EngineSystems::Default) {
        world().SetSettings(store.get());
        engine::Input::Reset();
        engine::Input::SetScreenSize({540, 960});
        engine::Paths::SetAssetsFolder({});
        OutsideSdks::SetPublisher(nullptr);
    }
    ~TeachScreenTest() override { engine::Input::Reset(); }

    void LoadFamily(int type) {
        world().SetSceneReadyHook([type](engine::Scene& scene) {
            for (const auto& object : scene.objects())
                if (auto* ui = object->GetComponent<shell::LumoUIManager>()) ui->Type = shell::UI_TYPE(type);
        });
        const engine::LoadResult loaded = world().LoadScene("scenes/Game.scene.json");
        ASSERT_TRUE(loaded) << loaded.error;
        Steps(3);
    }

    // The main menu's object of that name, in whichever family's menu was made.
    engine::GameObject* MenuObject(const std::string& pathInMenu) {
        for (engine::Transform* panel : world().loadedScene().FindObject("Canvas")->transform().children()) {
            const std::string name = panel->gameObject().name();
            if (name.find("Main") == std::string::npos) continue;
            return world().loadedScene().FindObject("Canvas/" + name + "/" + pathInMenu);
        }
        return nullptr;
    }

    // The pointer's state for one frame: the press and release flags come from the frame before.
    void Frame(bool down, glm::vec2 point) {
        engine::Input::SetPointer(down, point);
        Step();
    }

    void TapOn(const std::string& pathInMenu) {
        engine::GameObject* object = MenuObject(pathInMenu);
        ASSERT_TRUE(object) << pathInMenu;
        const engine::Rect rect = object->GetComponent<engine::RectTransform>()->ScreenRect();
        const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
        engine::Input::SetTap(centre);
        Step();
        Frame(false, centre);
    }

    // One stroke through the given points (screen pixels), a point a frame, then the finger kept
    // up until the capture has closed the letter (the Game scene's capture waits for a further
    // stroke of the same letter first).
    void Stroke(const std::vector<glm::vec2>& points) {
        Frame(true, points.front());
        for (const glm::vec2& point : points)
            Frame(true, point);
        Frame(false, points.back());
        auto* capture = engine::Find<DrawController>();
        for (int i = 0; i < 120 && capture && capture->IsLetterOpen(); ++i)
            Frame(false, points.back());
        Frame(false, points.back());
    }

    // A letter's shape in the middle of the drawing area, 30 points or more.
    static std::vector<glm::vec2> Letter(DrawTypes letter) {
        std::vector<glm::vec2> corners;
        switch (letter) {
            case DrawTypes::V:
                corners = {{170, 620}, {270, 330}, {370, 620}};
                break;
            case DrawTypes::I:
                corners = {{270, 640}, {270, 320}};
                break;
            case DrawTypes::Z:
                corners = {{170, 620}, {370, 620}, {170, 330}, {370, 330}};
                break;
            case DrawTypes::O:
                corners = {{270, 630}, {170, 480}, {270, 330}, {370, 480}, {270, 630}};
                break;
            case DrawTypes::S:
                corners = {{370, 620}, {170, 560}, {370, 400}, {170, 330}};
                break;
        }
        std::vector<glm::vec2> points;
        for (std::size_t i = 0; i + 1 < corners.size(); ++i)
            for (int step = 0; step < 16; ++step)
                points.push_back(glm::mix(corners[i], corners[i + 1], static_cast<float>(step) / 16.0f));
        points.push_back(corners.back());
        return points;
    }
};

TEST_P(TeachScreenTest, AsksForEachLetterTwiceAsksAgainAfterARefusedStrokeAndTeachesTheRecognizer) {
    LoadFamily(GetParam());
    engine::GameObject* teach = MenuObject("TeachLetters");
    auto* screen = teach ? teach->GetComponent<TeachLettersScreen>() : nullptr;
    auto* capture = engine::Find<DrawController>();
    auto* recognizer = engine::Find<DrawRecognizerWithMatrix>();
    ASSERT_TRUE(screen && capture && recognizer);
    const std::size_t shipped = recognizer->drawMatrixData.size();
    ASSERT_FALSE(screen->gameObject().activeInHierarchy());

    TapOn("Settings/TeachLettersButton");
    ASSERT_TRUE(screen->gameObject().activeInHierarchy());
    EXPECT_TRUE(capture->isDraw) << "the screen switches the capture on";
    EXPECT_EQ(screen->letterText->text, "V");
    EXPECT_EQ(screen->stepText->text, "1 of 2");

    Stroke({{200, 500}, {205, 500}, {210, 500}});
    EXPECT_EQ(screen->hintText->text, TeachLettersScreen::kRefusedHint);
    EXPECT_EQ(screen->Step(), 0) << "a refused stroke asks for the same drawing again";

    // This player's V is round, which the game reads as O: the first one is kept, and the second
    // is then read right by it. The plain I the game reads already. The others are kept or not
    // as the game reads them, and the hint says which.
    const char* const letters[] = {"V", "I", "Z", "O", "S"};
    std::size_t kept = 0;
    for (int step = 0; step < TeachLettersScreen::kSteps; ++step) {
        const auto letter = static_cast<DrawTypes>(step / TaughtLetters::kSamplesPerLetter);
        ASSERT_EQ(screen->letterText->text, letters[static_cast<int>(letter)]) << "step " << step;
        EXPECT_EQ(screen->stepText->text, std::to_string(step % 2 + 1) + " of 2");
        Stroke(Letter(letter == DrawTypes::V ? DrawTypes::O : letter));
        ASSERT_EQ(screen->Step(), step + 1) << "the stroke of step " << step << " was not taken";
        const bool stored = store->HasKey(TaughtLetters::Key(letter, step % 2));
        if (step == 0) {
            EXPECT_TRUE(stored) << "the round V the game reads as O";
        }
        if (step == 1 || letter == DrawTypes::I) {
            EXPECT_FALSE(stored) << "step " << step;
        }
        if (step + 1 < TeachLettersScreen::kSteps) {
            EXPECT_EQ(screen->hintText->text,
                      stored ? TeachLettersScreen::kAskHint : TeachLettersScreen::kKnownHint);
        }
        kept += stored;
    }
    EXPECT_EQ(screen->letterText->text, TeachLettersScreen::kDoneLetter);
    EXPECT_EQ(screen->closeLabel->text, "DONE");
    EXPECT_EQ(recognizer->drawMatrixData.size(), shipped + kept);
    EXPECT_EQ(CountMessage("Gameplay panel is activated"), 0) << "no stroke on the screen started the game";

    TapOn("TeachLetters/BottomBand/CloseButton");
    EXPECT_FALSE(screen->gameObject().activeInHierarchy());
    EXPECT_FALSE(capture->isDraw) << "the main menu's capture is off again";

    TapOn("Settings/ForgetLettersButton");
    EXPECT_EQ(recognizer->drawMatrixData.size(), shipped);
    EXPECT_FALSE(store->HasKey(TaughtLetters::Key(DrawTypes::V, 0)));
    EXPECT_TRUE(WarningsAndErrors().empty()) << WarningsAndErrors().front();
}

// A finger on the pad, frame by frame: a V, the finger up for a few frames, then the second V, over
// a level whose first gate is already within reach behind the menu. That gate listens to the same
// capture; the teach screen's letters must neither use it up (which switched the capture off, so
// the second V was never drawn) nor change its operator.
TEST_P(TeachScreenTest, TheSecondDrawingIsDrawnAndTakenWithAGateWithinReachBehindTheMenu) {
    store->SetInt(Assets::KelvoSDK::Scripts::LumoLevelManager::kLevelKey, 3);
    LoadFamily(GetParam());
    DrawGate* inReach = nullptr;
    for (DrawGate* gate : engine::FindAll<DrawGate>())
        if (gate->InDrawArea()) inReach = gate;
    ASSERT_TRUE(inReach) << "level 3 is meant to start with a gate within reach";
    const float operatorBefore = inReach->_normalizedGate->OperatorValue();
    auto* screen = MenuObject("TeachLetters")->GetComponent<TeachLettersScreen>();
    auto* capture = engine::Find<DrawController>();
    ASSERT_TRUE(screen && capture);
    TapOn("Settings/TeachLettersButton");
    ASSERT_TRUE(screen->gameObject().activeInHierarchy());

    const std::vector<glm::vec2> v = Letter(DrawTypes::V);
    for (int drawing = 0; drawing < 2; ++drawing) {
        SCOPED_TRACE("drawing " + std::to_string(drawing + 1));
        Frame(true, v.front());
        for (const glm::vec2& point : v)
            Frame(true, point);
        ASSERT_TRUE(capture->currentLineRenderer);
        EXPECT_GT(capture->currentLineRenderer->positionCount(), 30) << "the stroke shows under the finger";
        Frame(false, v.back());
        for (int pause = 0; pause < 5; ++pause)
            Frame(false, v.back());
        EXPECT_EQ(screen->Step(), drawing + 1) << "the drawing was not taken";
        EXPECT_TRUE(capture->isDraw) << "the capture stays on while the screen asks for drawings";
        EXPECT_EQ(screen->progress[drawing]->color, screen->markLit);
    }
    EXPECT_EQ(screen->letterText->text, "I");
    EXPECT_EQ(inReach->useCount, 0) << "the gate behind the menu took a letter of the teach screen";
    EXPECT_EQ(inReach->_normalizedGate->OperatorValue(), operatorBefore);
    EXPECT_EQ(CountMessage("Gameplay panel is activated"), 0);

    TapOn("TeachLetters/BottomBand/CloseButton");
    EXPECT_TRUE(capture->isDraw) << "the gate within reach still has the capture on";
    EXPECT_TRUE(WarningsAndErrors().empty()) << WarningsAndErrors().front();
}

std::string Family(const ::testing::TestParamInfo<int>& info) {
    const char* const names[] = {"Runner", "Race", "Casual"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, TeachScreenTest, ::testing::Values(0, 1, 2), Family);

}  // namespace
