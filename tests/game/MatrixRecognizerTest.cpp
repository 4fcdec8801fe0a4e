/*
 * Checks how an image is turned into a letter by comparing it with grid templates, and how such
 * templates load from JSON. The fixture records in announced each letter that its recognizer's
 * completion event reports. A recognition test typically sets the template list, calls Test, which
 * uses a letter's own image, or OnDrawed, which takes a drawing, and then reads announced and
 * similarityGroupList, one score per template in list order. The loading tests write files to the
 * scratch folder and point the assets folder at it only for the load.
 */
#include <fstream>
#include <ostream>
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
    // The default member initializers below have run before this body, so the recognizer and the
    // list both exist when the listener is attached.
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
        // The comparison is exact: the score must be the sum of 49 separately added shares.
        // Counting the matches and dividing once would give 1 and fail here.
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
    // A template refused at load also reports 7 x 7 and stays empty, so the size alone would not
    // show a failed load; the silent console does.
    EXPECT_TRUE(console().lines().empty());
}

TEST_F(MatrixRecognizerTest, InkWhereTheTemplateIsEmptyScoresNothing) {
    UsePlainLetters();
    DrawMatrixData& z = *recognizer.drawMatrixData[2];
    const auto image = recognizer.TestImage(DrawTypes::Z);
    // Swapping ink and background makes each of the 49 cells disagree with the template, so no
    // share of 1/49 is added and the sum is exactly 0.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            image->SetPixel(x, y,
                            image->GetPixel(x, y) == engine::Color::White() ? engine::Color::Black()
                                                                            : engine::Color::White());
    EXPECT_EQ(recognizer.CalculateSimilarity(*image, z), 0.0f);
}

// Both templates have the same grid, so they score the same for whatever is drawn and only their
// order can decide. A later template must therefore be strictly better to replace the current
// best. The single entry in announced also shows that a tie is reported once.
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
    // Both drawings go through the same recognizer, which keeps its old results when it finds
    // nothing drawn. The second case would then still read 0.9999997, so its 0 shows that the 0.4
    // pixel does count as a drawing and only afterwards falls below the ink limit of 0.5.
    for (const auto& c : cases) {
        engine::Texture2D& drawing = Image(64, 64);
        Paint(drawing, {{12, 40}}, c.color);
        recognizer.OnDrawed(drawing);
        EXPECT_EQ(recognizer.GetSimilarity(DrawTypes::I), c.expected) << c.color.r;
    }
}

TEST_F(MatrixRecognizerTest, ASizeMismatchFailsWithItsText) {
    DrawMatrixData& v = *PlainLetters()[0];
    try {
        // Only the height differs, 6 against 7 rows, so one wrong side must be enough to throw.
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
    // The set cell is the third character of the sixth string, so x = 2 and y = 5 counted from 0,
    // and the flat index is 2 + 5 * 7 = 37.
    write("one.json", R"("0000000","0000000","0000000","0000000","0000000","0010000","0000000")");
    write("ragged.json", R"("0000000","000000","0000000","0000000","0000000","0000000","0000000")");
    engine::Paths::SetAssetsFolder(Scratch());
    engine::GameObject* one = world().assets().LoadTemplate("letters/one.json");
    engine::GameObject* ragged = world().assets().LoadTemplate("letters/ragged.json");
    // The folder setting is global, so it is put back before the first ASSERT, which leaves the
    // test early when it fails.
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
        console().Contains("letters/ragged.json: T > DrawMatrixData.matrix: row 1 has 6 cells, expected 7 (a "
                           "template is square); the template stays empty"));
}

struct GridSizeCase {
    const char* name;
    int size;
};
// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// GridSizeCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const GridSizeCase& c, std::ostream* os) {
    *os << c.name;
}

class MatrixTemplateSizeTest : public MatrixRecognizerTest,
                               public ::testing::WithParamInterface<GridSizeCase> {};

// Letters are 7 x 7 in this game: a stored grid of any other size is refused with one error naming
// the file, and the template stays an empty 7 x 7 grid, however large the stored one was.
TEST_P(MatrixTemplateSizeTest, AStoredGridOfAnotherSizeIsRefused) {
    const int size = GetParam().size;
    std::filesystem::create_directories(Scratch() / "letters");
    {
        // The enclosing block ends the life of the stream, so the file is flushed and closed
        // before LoadTemplate opens it.
        std::ofstream file(Scratch() / "letters" / "sized.json");
        file
            << R"({"name": "T", "components": [{"class": "DrawMatrixData", "fields": {"drawType": 1, "matrix": [)";
        const std::string row(static_cast<std::size_t>(size), '1');
        for (int y = 0; y < size; ++y)
            file << (y ? ",\"" : "\"") << row << '"';
        file << "]}}]}";
    }
    engine::Paths::SetAssetsFolder(Scratch());
    engine::GameObject* root = world().assets().LoadTemplate("letters/sized.json");
    engine::Paths::SetAssetsFolder({});
    ASSERT_TRUE(root);
    const DrawMatrixData& data = *root->GetComponent<DrawMatrixData>();
    EXPECT_EQ(data.rows, 7);
    EXPECT_EQ(data.cols, 7);
    // Each stored cell was 1, so a count of 0 shows that nothing was copied, not even the 7 x 7
    // part of a larger grid that would have fitted.
    EXPECT_EQ(std::count(data.matrixSource.begin(), data.matrixSource.end(), true), 0);
    EXPECT_EQ(console().lines().size(), 1u);
    EXPECT_TRUE(
        console().Contains("letters/sized.json: T > DrawMatrixData.matrix: a letter template is 7 x 7 "
                           "cells, got " +
                           std::to_string(size) + " rows; the template stays empty"));
}

// The lambda supplies the end of each test name, as in
// Sizes/MatrixTemplateSizeTest.AStoredGridOfAnotherSizeIsRefused/EightByEight. These names must
// differ from each other and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, MatrixTemplateSizeTest,
                         ::testing::Values(GridSizeCase{"ThreeByThree", 3}, GridSizeCase{"EightByEight", 8},
                                           GridSizeCase{"TwoThousandSquare", 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Several templates a letter: the best template wins and names its letter, and a letter's
// similarity is the best of its own templates, wherever they stand in the list.
TEST_F(MatrixRecognizerTest, AFurtherTemplateCanWinForItsLetter) {
    UsePlainLetters();
    // A Z written with a bar across its middle, as some people write it.
    recognizer.drawMatrixData.emplace_back(&Template(
        DrawTypes::Z, {"0000000", "0111110", "0000100", "0111110", "0010000", "0111110", "0000000"}));
    recognizer.drawMatrixData.back()->gameObject().SetName("Z2");
    engine::Texture2D& drawing = Image(50, 50);
    // Texture rows count from the bottom, while the template's strings start at the top. The
    // strokes are 10 pixels thick, so the 50 x 50 drawing matches the template's inner 5 x 5
    // cells, and padding it by 1.4 to about 70 x 70 supplies the empty border.
    Fill(drawing, 0, 0, 50, 10);    // bottom bar
    Fill(drawing, 0, 20, 50, 10);   // middle bar
    Fill(drawing, 0, 40, 50, 10);   // top bar
    Fill(drawing, 30, 30, 10, 10);  // the diagonal's upper half
    Fill(drawing, 10, 10, 10, 10);  // and its lower half
    recognizer.OnDrawed(drawing);
    ASSERT_EQ(recognizer.similarityGroupList.size(), 6u);
    EXPECT_EQ(announced, std::vector<DrawTypes>{DrawTypes::Z});
    ASSERT_NE(recognizer.WinningTemplate(), nullptr);
    EXPECT_EQ(recognizer.WinningTemplate()->gameObject().name(), "Z2");
    // Z now has scores at index 2 and index 5, and the lookup must return the larger one instead
    // of stopping at the first Z it meets.
    EXPECT_EQ(recognizer.GetSimilarity(DrawTypes::Z), recognizer.similarityGroupList[5]);
    EXPECT_GT(recognizer.similarityGroupList[5], recognizer.similarityGroupList[2]);
    EXPECT_EQ(recognizer.GetSimilarity(DrawTypes::V), recognizer.similarityGroupList[0]);
}

TEST_F(MatrixRecognizerTest, ALetterWithoutATemplateHasNoSimilarity) {
    // O stands at position 1 here although its enum value is 3, so a lookup that used the enum
    // value as a list index would fail.
    recognizer.drawMatrixData = {PlainLetters()[0], PlainLetters()[3]};
    recognizer.Test(DrawTypes::O);
    EXPECT_EQ(recognizer.GetSimilarity(DrawTypes::O), kPerfect);
    EXPECT_THROW(recognizer.GetSimilarity(DrawTypes::I), std::out_of_range);
}

TEST_F(MatrixRecognizerTest, WithoutTemplatesNothingIsAnnounced) {
    engine::Texture2D& drawing = Image(20, 20);
    // The drawing does have ink, so the empty template list is what causes the error.
    Paint(drawing, {{3, 4}});
    recognizer.OnDrawed(drawing);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(console().lines().back().level, engine::LogLevel::Error);
}

}  // namespace
