#include <fstream>
#include <stdexcept>

#include <engine/data/Paths.h>

#include "DrawFixture.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"

namespace {

using namespace drawing_tests;
using GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;

// 49 additions of 1/49 in single precision fall just short of 1.
constexpr float kPerfect = 0.9999997f;

class MatrixRecognizerTest : public DrawTest {
protected:
    MatrixRecognizerTest() {
        recognizer.OnClassificationCompleted.AddListener(this, &MatrixRecognizerTest::Heard);
    }
    void Heard(DrawTypes type) { announced.push_back(type); }
    void UsePlainLetters() { recognizer.drawMatrixData = PlainLetters(); }

    DrawRecognizerWithMatrix& recognizer =
        engine::GameObject::Create("Recognizer").AddComponent<DrawRecognizerWithMatrix>();
    std::vector<DrawTypes> announced;
};

TEST_F(MatrixRecognizerTest, EachLetterRecognisesItsOwnImageWithThePerfectScore) {
    UsePlainLetters();
    for (int k = 0; k < GAME::Scripts::Data::kDrawTypeCount; ++k) {
        const auto type = static_cast<DrawTypes>(k);
        SCOPED_TRACE(ToString(type));
        recognizer.Test(type);
        ASSERT_EQ(announced.back(), type);
        EXPECT_EQ(recognizer.GetSimilarity(type), kPerfect);
        EXPECT_LT(kPerfect, 1.0f);
    }
}

// The game's letters as the asset store loads them: one 7 x 7 template per letter, named by its file.
TEST_F(MatrixRecognizerTest, TheGameLettersAreSevenBySevenTemplatesOfTheirOwnLetter) {
    for (int k = 0; k < GAME::Scripts::Data::kDrawTypeCount; ++k) {
        const DrawMatrixData& letter = Letter(static_cast<DrawTypes>(k));
        EXPECT_EQ(letter.drawType, static_cast<DrawTypes>(k));
        EXPECT_EQ(letter.rows, 7);
        EXPECT_EQ(letter.cols, 7);
    }
    EXPECT_TRUE(console().lines().empty());
}

TEST_F(MatrixRecognizerTest, InkWhereTheTemplateIsEmptyScoresNothing) {
    UsePlainLetters();
    DrawMatrixData& z = *recognizer.drawMatrixData[2];
    const auto image = recognizer.TestImage(DrawTypes::Z);
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            image->SetPixel(x, y,
                            image->GetPixel(x, y) == engine::Color::White() ? engine::Color::Black()
                                                                            : engine::Color::White());
    EXPECT_EQ(recognizer.CalculateSimilarity(*image, z), 0.0f);
}

TEST_F(MatrixRecognizerTest, ATieGoesToTheEarlierTemplate) {
    const std::vector<std::string> bar = {"000", "111", "000"};
    recognizer.drawMatrixData = {&Template(DrawTypes::O, bar), &Template(DrawTypes::S, bar)};
    engine::Texture2D& drawing = Image(40, 40);
    Fill(drawing, 5, 18, 30, 4);
    recognizer.OnDrawed(drawing);
    EXPECT_EQ(announced, std::vector<DrawTypes>{DrawTypes::O});
    EXPECT_EQ(recognizer.similarityGroupList[0], recognizer.similarityGroupList[1]);
}

// A one-pixel drawing is padded to 1 x 1 (1 * 1.4 truncates) and scaled to 7 x 7 of its colour:
// all ink against a full template if its grayscale is at least 0.5, none otherwise.
TEST_F(MatrixRecognizerTest, ADrawingOfOnePixelBecomesOneColourEverywhere) {
    const std::vector<std::string> full(7, "1111111");
    recognizer.drawMatrixData = {&Template(DrawTypes::I, full)};
    const struct {
        engine::Color color;
        float expected;
    } cases[] = {{engine::Color(0.5f, 0.5f, 0.5f), kPerfect}, {engine::Color(0.4f, 0.4f, 0.4f), 0.0f}};
    for (const auto& c : cases) {
        engine::Texture2D& drawing = Image(64, 64);
        Paint(drawing, {{12, 40}}, c.color);
        recognizer.OnDrawed(drawing);
        EXPECT_EQ(recognizer.GetSimilarity(DrawTypes::V), c.expected) << c.color.r;
    }
}

TEST_F(MatrixRecognizerTest, ASizeMismatchFailsWithItsText) {
    DrawMatrixData& v = *PlainLetters()[0];
    try {
        recognizer.CalculateSimilarity(Image(7, 6), v);
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(),
                     "DrawRecognizer.CalculateSimilarity() Error: tex.width!= matrix.cols || tex.height!= "
                     "matrix.rows");
    }
}

TEST_F(MatrixRecognizerTest, SimilaritiesAreReadByLetterOnlyAfterARecognition) {
    UsePlainLetters();
    EXPECT_THROW(recognizer.GetSimilarity(DrawTypes::V), std::out_of_range);
    recognizer.Test(DrawTypes::O);
    ASSERT_EQ(recognizer.similarityGroupList.size(), 5u);
    EXPECT_EQ(recognizer.GetSimilarity(DrawTypes::O), recognizer.similarityGroupList[3]);
}

// Data files store the grid as rows from the top; after loading, matrix[x, y] sits at x + y * rows.
TEST_F(MatrixRecognizerTest, LoadingFlattensTheGridAndRefusesABrokenOne) {
    std::filesystem::create_directories(Scratch() / "letters");
    const auto write = [&](const char* name, const std::string& rows) {
        std::ofstream(Scratch() / "letters" / name)
            << R"({"name": "T", "components": [{"class": "DrawMatrixData", "fields": {"drawType": 2, "matrix": [)"
            << rows << "]}}]}";
    };
    write("one.json", R"("0000000","0000000","0000000","0000000","0000000","0010000","0000000")");
    write("ragged.json", R"("000","01","000")");
    engine::Paths::SetAssetsFolder(Scratch());
    engine::GameObject* one = world().assets().LoadTemplate("letters/one.json");
    engine::GameObject* ragged = world().assets().LoadTemplate("letters/ragged.json");
    engine::Paths::SetAssetsFolder({});

    ASSERT_TRUE(one && ragged);
    const DrawMatrixData& data = *one->GetComponent<DrawMatrixData>();
    EXPECT_EQ(data.drawType, DrawTypes::Z);
    EXPECT_EQ(data.rows, 7);
    EXPECT_EQ(data.cols, 7);
    EXPECT_TRUE(data.matrixSource[37]);
    EXPECT_EQ(std::count(data.matrixSource.begin(), data.matrixSource.end(), true), 1);
    EXPECT_TRUE(data.GetValue(2, 5));

    const DrawMatrixData& broken = *ragged->GetComponent<DrawMatrixData>();
    EXPECT_EQ(std::count(broken.matrixSource.begin(), broken.matrixSource.end(), true), 0);
    EXPECT_TRUE(
        console().Contains("letters/ragged.json: T > DrawMatrixData.matrix: row 1 has 2 cells, expected 3 (a "
                           "template is square); the "
                           "template stays empty"));
}

TEST_F(MatrixRecognizerTest, WithoutTemplatesNothingIsAnnounced) {
    engine::Texture2D& drawing = Image(20, 20);
    Paint(drawing, {{3, 4}});
    recognizer.OnDrawed(drawing);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(console().lines().back().level, engine::LogLevel::Error);
}

}  // namespace
