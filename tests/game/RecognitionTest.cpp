/*
 * Checks the parts around the letter recognizers: the harnesses that run sets of labelled images,
 * the on-screen read-out, the handling of blank captures and the loading of image folders. The
 * fixture builds the recognizer, image groups and read-out inside the test world. A harness test
 * needs its recognizer in place before StartTestData, then reads the totals and resultGroups. A
 * read-out test runs a recognition and then one Step, because the text is filled in a frame after
 * the announcement.
 */
#include <fstream>

#include <engine/data/Paths.h>
#include <engine/ui/Text.h>

#include "DrawFixture.h"
#include "GAME/Scripts/Data/TextureGroupData.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/ClassificationText.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/HistogramAnalysisController.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/TestHistogramAnalysis.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/TestMatrixRecognizer.h"
#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"

namespace {

using namespace drawing_tests;
using GAME::Scripts::Data::TextureGroup;
using GAME::Scripts::Data::TextureGroupData;
using GAME::Scripts::Draw::DrawHistogramAnalysis::ClassificationText;
using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawClassifyMethod;
using GAME::Scripts::Draw::DrawHistogramAnalysis::HistogramAnalysisController;
using GAME::Scripts::Draw::DrawHistogramAnalysis::TestHistogramAnalysis;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;
using GAME::Scripts::Draw::DrawMatrixRecognizer::TestMatrixRecognizer;

class RecognitionTest : public DrawTest {
protected:
    TextureGroupData& Set(std::vector<TextureGroup> groups) {
        auto& data = world().assets().CreateTemplate("set").AddComponent<TextureGroupData>();
        data.groups = std::move(groups);
        return data;
    }
    DrawRecognizerWithMatrix& Matrix() {
        auto& recognizer = engine::GameObject::Create("Matrix").AddComponent<DrawRecognizerWithMatrix>();
        recognizer.drawMatrixData = PlainLetters();
        return recognizer;
    }
    engine::Texture2D& LetterImage(DrawRecognizerWithMatrix& recognizer, DrawTypes type) {
        // TestImage hands over an owning pointer. Keep holds on to the image and returns a
        // reference, so the plain pointers stored in the texture groups stay valid during the
        // test.
        return Keep(recognizer.TestImage(type));
    }
    ClassificationText& ReadOut(DrawClassifyMethod method) {
        engine::GameObject& object = engine::GameObject::Create("ReadOut");
        // The Text is added first, so it is already on the object when ClassificationText arrives.
        // The member text points to the one made by the latest call.
        text = &object.AddComponent<engine::Text>();
        auto& readOut = object.AddComponent<ClassificationText>();
        readOut.SetMethod(method);
        return readOut;
    }

    engine::Text* text = nullptr;
};

// Two groups of 3 and 2 images, of which 2 and 2 are recognised.
TEST_F(RecognitionTest, TheMatrixHarnessCountsPerGroupAndOverall) {
    DrawRecognizerWithMatrix& recognizer = Matrix();
    // An O placed in the V group is recognised correctly as O and so counts as a misread of V.
    // That gives 2 of 3 in the first group, 2 of 2 in the second and 4 / 5 = 0.8 overall.
    engine::Texture2D& misread = LetterImage(recognizer, DrawTypes::O);
    auto& harness = engine::GameObject::Create("Harness").AddComponent<TestMatrixRecognizer>();
    harness.testData = &Set({
        TextureGroup{
            DrawTypes::V,
            {&LetterImage(recognizer, DrawTypes::V), &misread, &LetterImage(recognizer, DrawTypes::V)}},
        TextureGroup{DrawTypes::I,
                     {&LetterImage(recognizer, DrawTypes::I), &LetterImage(recognizer, DrawTypes::I)}},
    });
    harness.StartTestData();

    ASSERT_EQ(harness.resultGroups.size(), 2u);
    EXPECT_EQ(harness.TotalTestCount(), 5);
    EXPECT_EQ(harness.SuccessTestCount(), 4);
    EXPECT_EQ(harness.FailTestCount(), 1);
    EXPECT_EQ(harness.SuccessTestRatio(), 0.8f);
    EXPECT_EQ(harness.resultGroups[0].SuccessRatio(), 2.0f / 3.0f);
    EXPECT_EQ(harness.resultGroups[1].SuccessRatio(), 1.0f);
    ASSERT_EQ(harness.resultGroups[0].FailCount(), 1);
    EXPECT_EQ(harness.resultGroups[0].fails[0].test.Get(), &misread);
    EXPECT_EQ(harness.resultGroups[0].fails[0].wrongClassify, DrawTypes::O);
}

TEST_F(RecognitionTest, AnEmptyTestSetCountsNothing) {
    // The harness is given only its test data and no recognizer, so this call is made for what it
    // adds to the world and its result is dropped.
    Matrix();
    auto& harness = engine::GameObject::Create("Harness").AddComponent<TestMatrixRecognizer>();
    harness.testData = &Set({});
    harness.StartTestData();
    EXPECT_EQ(harness.TotalTestCount(), 0);
    EXPECT_EQ(harness.FailTestCount(), 0);
    // With no images the ratio would be 0 / 0; it must read as 0 and not as NaN.
    EXPECT_EQ(harness.SuccessTestRatio(), 0.0f);
}

// A blank test image cannot be classified: the run stops there, keeping the finished groups.
TEST_F(RecognitionTest, AnErrorEndsTheRunAtThatImage) {
    DrawRecognizerWithMatrix& recognizer = Matrix();
    auto& harness = engine::GameObject::Create("Harness").AddComponent<TestMatrixRecognizer>();
    // A marker value: it must still be here afterwards, because a run that stops early does not
    // store a time.
    harness.processTime = 7.0f;
    harness.testData = &Set({
        TextureGroup{DrawTypes::Z, {&LetterImage(recognizer, DrawTypes::Z)}},
        TextureGroup{DrawTypes::S, {&LetterImage(recognizer, DrawTypes::S), &Image(50, 50)}},
    });
    harness.StartTestData();
    // The S group had already read its first image, but a group is kept only when complete, so
    // just the Z group remains. The message counts groups and images from 0, so group 1 image 1 is
    // the second image of the second group.
    EXPECT_EQ(harness.resultGroups.size(), 1u);
    EXPECT_EQ(harness.processTime, 7.0f);
    EXPECT_TRUE(
        console().Contains("TestMatrixRecognizer: the run stopped at group 1 (S) image 1: "
                           "DrawRecognizerWithMatrix: the 50 x 50 test "
                           "image has no drawn pixel to classify"));
}

TEST_F(RecognitionTest, TheHistogramHarnessKeepsTheNearestTrainingImageOfAMisread) {
    engine::Texture2D& square = Image(32, 32);
    Fill(square, 8, 8, 16, 16);
    engine::Texture2D& bar = Image(32, 32);
    Fill(bar, 8, 14, 16, 4);
    engine::GameObject& object = engine::GameObject::Create("Histogram");
    // Inactive until trainData is set, so the controller already has its training images when it
    // is switched on.
    object.SetActive(false);
    object.AddComponent<HistogramAnalysisController>().trainData =
        &Set({TextureGroup{DrawTypes::O, {&square}}, TextureGroup{DrawTypes::I, {&bar}}});
    object.SetActive(true);
    auto& harness = engine::GameObject::Create("Harness").AddComponent<TestHistogramAnalysis>();
    // The bar is filed under O here but trained as I, so it must come out as a misread. Its
    // nearest training image is the bar itself, which is why test and similar end up as the same
    // texture.
    harness.testData = &Set({TextureGroup{DrawTypes::O, {&square, &bar}}});
    harness.StartTestData();

    EXPECT_EQ(harness.SuccessTestCount(), 1);
    ASSERT_EQ(harness.resultGroups[0].FailCount(), 1);
    EXPECT_EQ(harness.resultGroups[0].fails[0].test.Get(), &bar);
    EXPECT_EQ(harness.resultGroups[0].fails[0].similar.Get(), &bar);
}

TEST_F(RecognitionTest, TheReadOutShowsTheFollowedRecognizerAFrameLater) {
    DrawRecognizerWithMatrix& recognizer = Matrix();
    ClassificationText& readOut = ReadOut(DrawClassifyMethod::DrawMatrix);
    text->text = "before";
    recognizer.Test(DrawTypes::V);
    EXPECT_EQ(text->text, "");
    // Test has already cleared the text, but the result is written in the next step, so a fixed
    // time set in between is what gets shown: 0.0123456 s becomes 12.346ms. The similarity of
    // 0.9999997 rounds to 1.000.
    recognizer.processTime = 0.0123456f;
    Step();
    EXPECT_EQ(text->text, "DrawMatrix : V\n12.346ms\nsimilarity 1.000, template " +
                              recognizer.drawMatrixData[0]->gameObject().name() + "\n<mspace=0.75em>" +
                              readOut.DrawMatrixToString());

    readOut.SetMethod(DrawClassifyMethod::HistogramAnalysis);
    // This recognition would change the text to O if the read-out still listened to the matrix
    // recognizer.
    recognizer.Test(DrawTypes::O);
    Step();
    EXPECT_TRUE(text->text.starts_with("DrawMatrix : V\n")) << "matrix announcements are not followed now";
    readOut.OnDrawFailed();
    EXPECT_EQ(text->text, "Try Again!");
}

// Beyond the five main templates the screen holds only the winner's grid; a run without a window
// gets each result as one console line.
TEST_F(RecognitionTest, WithFurtherTemplatesTheReadOutShowsTheWinnerAndCanWriteItToTheConsole) {
    DrawRecognizerWithMatrix& recognizer = Matrix();
    // An I written as a box, which no main template is.
    DrawMatrixData& extra =
        Template(DrawTypes::I, {"0000000", "0111110", "0100010", "0100010", "0100010", "0111110", "0000000"});
    extra.gameObject().SetName("I2");
    recognizer.drawMatrixData.emplace_back(&extra);
    ClassificationText& readOut = ReadOut(DrawClassifyMethod::DrawMatrix);
    // A static switch shared by all read-outs, so it is turned off again right after the step,
    // before a check can end the test.
    ClassificationText::writeToConsole = true;
    engine::Texture2D& box = Image(7, 7);
    // The four strokes trace cells 1 to 5 on each side, exactly the set cells of the I2 grid. The
    // image is already 7 x 7 and is handed to Recognize through test, without going through
    // OnDrawed.
    Fill(box, 1, 1, 5, 1);
    Fill(box, 1, 5, 5, 1);
    Fill(box, 1, 1, 1, 5);
    Fill(box, 5, 1, 1, 5);
    recognizer.test = &box;
    recognizer.Recognize();
    recognizer.processTime = 0.0005f;
    Step();
    ClassificationText::writeToConsole = false;
    EXPECT_EQ(text->text, "DrawMatrix : I\n0.500ms\nsimilarity 1.000, template I2\n<mspace=0.75em>" +
                              readOut.WinningTemplateToString());
    const std::string ink = "<color=red>1</color=red>";
    EXPECT_TRUE(readOut.WinningTemplateToString().starts_with("\nI2\n0000000\n0" + ink + ink))
        << readOut.WinningTemplateToString();
    EXPECT_TRUE(console().Contains("DrawMatrix : I, similarity 1.000, template I2, 0.500ms"));
}

TEST_F(RecognitionTest, TemplatesAreWrittenTopRowFirstWithSetCellsInRed) {
    auto& recognizer = engine::GameObject::Create("Matrix").AddComponent<DrawRecognizerWithMatrix>();
    recognizer.drawMatrixData = {&Template(DrawTypes::I, {"010", "010", "010"})};
    ClassificationText& readOut = ReadOut(DrawClassifyMethod::DrawMatrix);
    const std::string row = "0<color=red>1</color=red>0\n";
    EXPECT_EQ(readOut.DrawMatrixToString(), "\nI\n" + row + row + row);
}

// A capture in which the drawing camera saw none of the stroke: each recognizer writes one
// warning, announces nothing and keeps the results of its last recognition.
TEST_F(RecognitionTest, ACaptureWithoutDrawingLeavesBothRecognizersAsTheyWere) {
    DrawRecognizerWithMatrix& matrix = Matrix();
    std::vector<DrawTypes> announced;
    // Both recognizers report to this one listener, so an empty announced list later covers the
    // two of them.
    struct Listener {
        std::vector<DrawTypes>* heard;
        void Heard(DrawTypes type) { heard->push_back(type); }
    } listener{&announced};
    matrix.OnClassificationCompleted.AddListener(&listener, &Listener::Heard);
    matrix.Test(DrawTypes::S);
    // A copy, not a reference: the recognizer's own list could change in the blank run, and
    // comparing it with itself would prove nothing.
    const std::vector<float> similarities = matrix.similarityGroupList;
    const engine::Texture2D* lastTest = matrix.test.Get();

    engine::Texture2D& square = Image(32, 32);
    Fill(square, 8, 8, 16, 16);
    engine::GameObject& object = engine::GameObject::Create("Histogram");
    object.SetActive(false);
    auto& histogram = object.AddComponent<HistogramAnalysisController>();
    histogram.trainData = &Set({TextureGroup{DrawTypes::O, {&square}}});
    object.SetActive(true);
    histogram.OnClassificationCompleted.AddListener(&listener, &Listener::Heard);
    histogram.test = &square;
    histogram.Recognize();
    // Setting up made both recognizers announce a letter. Clearing the list and the console here
    // leaves only what the blank captures cause.
    announced.clear();
    console().Clear();

    engine::Texture2D& blank = Image(512, 512);
    Fill(blank, 0, 0, 512, 512, engine::Color::Black());
    matrix.OnDrawed(blank);
    histogram.OnDrawed(blank);

    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(WarningCount(), 2u);
    // Together with the warning count this shows that the two warnings are the only output, with
    // no error or extra line beside them.
    EXPECT_EQ(console().lines().size(), 2u);
    EXPECT_EQ(matrix.id, DrawTypes::S);
    EXPECT_EQ(matrix.similarityGroupList, similarities);
    EXPECT_EQ(matrix.test.Get(), lastTest);
    EXPECT_EQ(histogram.test.Get(), &square);
    EXPECT_EQ(histogram.id, DrawTypes::O);
}

// The development loader reads one folder per letter, in letter order, images in name order.
TEST_F(RecognitionTest, AutoLoadFillsTheGroupsFromLetterFoldersInADevelopmentRunOnly) {
    const auto folder = Scratch() / "_GAME/Datas/Dataset/Train";
    // Writes a small image whose bottom row has the given number of drawn pixels. The ASSERT
    // inside returns only from this lambda, so a failed save is reported but the test goes on.
    const auto save = [&](const char* letter, const char* name, int dots) {
        std::filesystem::create_directories(folder / letter);
        engine::Texture2D image(8, 8);
        Fill(image, 0, 0, dots, 1);
        std::string error;
        ASSERT_TRUE(image.SavePNG(folder / letter / name, error)) << error;
    };
    // Saved out of order on purpose of the check: O before V and b before a, so the order found
    // later must come from the loader and not from the order of writing.
    save("O", "b.png", 3);
    save("O", "a.png", 2);
    save("V", "c.png", 1);
    std::ofstream(folder / "O" / "broken.png") << "not a picture";
    engine::Paths::SetAssetsFolder(Scratch());
    TextureGroupData& data = Set({TextureGroup{DrawTypes::S, {}}});

    data.AutoLoad();
    // The group S set above is still there, so a call outside a development run neither loads nor
    // clears.
    EXPECT_EQ(data.groups.size(), 1u) << "the game itself never loads";

    GAME::Scripts::Draw::Drawing::DrawUtils::SetDevelopmentRun(true);
    data.AutoLoad();
    // The development flag and the assets folder are global. Both are set back before the ASSERT
    // checks, which could otherwise end the test with them still changed.
    GAME::Scripts::Draw::Drawing::DrawUtils::SetDevelopmentRun(false);
    engine::Paths::SetAssetsFolder({});

    // The loaded groups replace the earlier S group instead of joining it, and letters without a
    // folder get no empty group, so only V and O remain.
    ASSERT_EQ(data.groups.size(), 2u);
    EXPECT_EQ(data.groups[0].id, DrawTypes::V);
    EXPECT_EQ(data.groups[1].id, DrawTypes::O);
    ASSERT_EQ(data.groups[1].textureSet.size(), 2u);
    EXPECT_EQ(data.groups[1].textureSet[0]->name(), "a");
    EXPECT_EQ(WarningCount(), 1u) << "the unreadable file is left out with a warning";
}

}  // namespace
