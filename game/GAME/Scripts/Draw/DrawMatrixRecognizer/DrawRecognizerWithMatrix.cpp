/*
 * Classifies a drawing by laying it over each letter template and counting the cells that agree.
 * Control runs from OnDrawed through Recognize to RecognizeProcess, which measures the drawn box,
 * scales it once per grid size, scores the templates and announces the best. The stages share
 * `test`, _knownArea, similarityGroupList and winner; a score and its template are matched by
 * position alone, so results belong to the template list as it stood during that recognition.
 * InkCells and Test feed other images through the same steps, InkCells putting `test` back and
 * Test replacing it.
 */
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include <engine/core/Console.h>
#include <engine/core/Time.h>

#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawController.h"
#include "GAME/Scripts/Draw/Drawing/DrawUtils.h"

namespace GAME::Scripts::Draw::DrawMatrixRecognizer {
namespace {

using GAME::Scripts::Data::DrawTypes;
using GAME::Scripts::Draw::Drawing::DrawUtils;

const char* const kSizeMismatch =
    "DrawRecognizer.CalculateSimilarity() Error: tex.width!= matrix.cols || tex.height!= matrix.rows";

// The growth that leaves, after scaling to `cells`, one empty cell on each side of the drawing.
float PaddingMultiplier(int cells) {
    // Seven cells give 7 / 5 = 1.4, so the drawing fills the middle five. The count must be 3 or
    // more: 2 gives infinity and 1 a negative number, and PadBlock throws for both.
    return 1.0f / static_cast<float>(cells - 2) * static_cast<float>(cells);
}

}  // namespace

void DrawRecognizerWithMatrix::Awake() {
    // Positions 0-4 hold the main template of each letter; any further ones may be of any letter.
    const auto main =
        std::min(drawMatrixData.size(), static_cast<std::size_t>(GAME::Scripts::Data::kDrawTypeCount));
    // Only warnings result; nothing is reordered. A position is compared with the enum value of
    // its template's letter.
    for (std::size_t k = 0; k < main; ++k) {
        const std::string where = "DrawRecognizerWithMatrix on " + gameObject().Path() + ": drawMatrixData[" +
                                  std::to_string(k) + "]";
        if (!drawMatrixData[k])
            engine::Console::LogWarning(where + " is empty; set a letter template there");
        else if (static_cast<std::size_t>(drawMatrixData[k]->drawType) != k)
            engine::Console::LogWarning(
                where + " holds the template of " + ToString(drawMatrixData[k]->drawType) +
                "; position k must hold the letter of value k (V, I, Z, O, S), or the "
                "gates read the wrong similarity");
    }
}

void DrawRecognizerWithMatrix::OnEnable() {
    using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;
    // The capture instance is looked up at this moment; OnDisable must name the same object and
    // method to undo it.
    if (DrawController* capture = DrawController::Instance())
        capture->OnDrawed.AddListener(this, &DrawRecognizerWithMatrix::OnDrawed);
}

void DrawRecognizerWithMatrix::OnDisable() {
    using GAME::Scripts::Draw::DrawHistogramAnalysis::DrawController;
    if (DrawController* capture = DrawController::Instance())
        capture->OnDrawed.RemoveListener(this, &DrawRecognizerWithMatrix::OnDrawed);
}

void DrawRecognizerWithMatrix::OnDrawed(engine::Texture2D& drawed) {
    // Measured before any member is touched, so a blank capture leaves `test` and the last results
    // alone.
    const std::optional<engine::RectInt> area = DrawUtils::LetterArea(drawed, kLetterAspect);
    if (!area) {
        engine::Console::LogWarning(
            "DrawRecognizerWithMatrix: the captured image has no drawn pixel (the drawing camera saw none of "
            "the stroke); nothing was classified");
        return;
    }
    test = drawed;
    // The rectangle is valid for this image only, so it is set together with `test`.
    _knownArea = area;
    try {
        Recognize();
    } catch (const std::exception& error) {
        engine::Console::LogError(std::string("DrawRecognizerWithMatrix: the capture was not classified: ") +
                                  error.what());
    }
    // DrawnArea has normally taken the rectangle already; clearing it here ensures it can't be
    // applied to a later image.
    _knownArea.reset();
}

DrawTypes DrawRecognizerWithMatrix::Recognize() {
    const double started = engine::Time::realtimeAsDouble();
    RecognizeProcess();
    // The time includes whatever the listeners of OnClassificationCompleted do, since they are
    // invoked inside RecognizeProcess. After an exception the earlier time stays.
    processTime = static_cast<float>(engine::Time::realtimeAsDouble() - started);
    return id;
}

void DrawRecognizerWithMatrix::RecognizeProcess() {
    // This comes before the clearing because it throws when there is nothing to classify, and the
    // last results must survive that.
    const engine::RectInt area = DrawnArea();
    similarityGroupList.clear();
    winner = -1;
    resizeList.clear();
    // Every template of one size meets the same normalised drawing, so it is made once per size.
    std::map<std::pair<int, int>, std::shared_ptr<engine::Texture2D>> made;
    for (std::size_t k = 0; k < drawMatrixData.size(); ++k) {
        // An empty position ends the recognition instead of being skipped, because skipping would
        // shift every later score away from its template's position.
        if (!drawMatrixData[k])
            throw std::runtime_error("drawMatrixData[" + std::to_string(k) + "] holds no template");
        const DrawMatrixData& matrix = *drawMatrixData[k];
        // The map lookup creates a null pointer for a new size, filled on the next line. Templates
        // of equal size therefore share one texture, in resizeList too.
        std::shared_ptr<engine::Texture2D>& normalised = made[{matrix.cols, matrix.rows}];
        if (!normalised) normalised = Normalise(*test, area, matrix.cols, matrix.rows);
        resizeList.push_back(normalised);
        similarityGroupList.push_back(CalculateSimilarity(*normalised, matrix));
    }
    if (similarityGroupList.empty())
        throw std::runtime_error(
            "DrawRecognizerWithMatrix has no letter template to choose from (drawMatrixData is empty)");
    // max_element returns the first of equal maxima: scores 0.8, 0.9, 0.9 make position 1 the
    // winner.
    const auto best = std::max_element(similarityGroupList.begin(), similarityGroupList.end());
    winner = static_cast<int>(best - similarityGroupList.begin());
    id = drawMatrixData[static_cast<std::size_t>(winner)]->drawType;
    // Invoked last, so that a listener calling GetSimilarity or WinningTemplate already sees this
    // recognition.
    OnClassificationCompleted.Invoke(id);
}

float DrawRecognizerWithMatrix::CalculateSimilarity(const engine::Texture2D& tex,
                                                    const DrawMatrixData& matrixData) const {
    if (tex.width() != matrixData.cols || tex.height() != matrixData.rows)
        throw std::out_of_range(kSizeMismatch);
    // On a 7 x 7 grid a cell is worth 1 / 49, so 44 agreeing cells give about 0.898. The sum is
    // built by repeated float addition, so full agreement may miss exactly 1 by a rounding error.
    const float step = 1.0f / static_cast<float>(matrixData.rows * matrixData.cols);
    float sum = 0.0f;
    for (int x = 0; x < matrixData.cols; ++x)
        for (int y = 0; y < matrixData.rows; ++y) {
            const bool value = matrixData.GetValue(x, y);
            // Template rows count from the top and texture rows from the bottom, hence the flip:
            // with 7 rows, y = 0 reads texture row 6. A blank cell that is blank in both counts as
            // much as shared ink.
            const bool ink =
                DrawUtils::Grayscale(tex.GetPixel32(x, matrixData.rows - 1 - y)) >= similarPixelThresh;
            if (value == ink) sum = step + sum;
        }
    return sum;
}

float DrawRecognizerWithMatrix::GetSimilarity(DrawTypes drawType) const {
    std::optional<float> best;
    // The lists can differ in length when templates were added or removed since, or a recognition
    // stopped early; only positions present in both are read.
    const std::size_t count = std::min(similarityGroupList.size(), drawMatrixData.size());
    for (std::size_t k = 0; k < count; ++k)
        if (drawMatrixData[k] && drawMatrixData[k]->drawType == drawType &&
            (!best || similarityGroupList[k] > *best))
            best = similarityGroupList[k];
    if (!best)
        throw std::out_of_range("DrawRecognizerWithMatrix.GetSimilarity(" + ToString(drawType) +
                                "): the last recognition holds " +
                                std::to_string(similarityGroupList.size()) + " similarities, none of " +
                                ToString(drawType));
    return *best;
}

const DrawMatrixData* DrawRecognizerWithMatrix::WinningTemplate() const {
    // The position is checked against both lists, since the public vectors can be changed after
    // the recognition that set winner.
    if (winner < 0 || static_cast<std::size_t>(winner) >= drawMatrixData.size() ||
        static_cast<std::size_t>(winner) >= similarityGroupList.size())
        return nullptr;
    return drawMatrixData[static_cast<std::size_t>(winner)].Get();
}

std::optional<DrawMatrixData::Grid> DrawRecognizerWithMatrix::InkCells(const engine::Texture2D& image,
                                                                       int cells) {
    // The very steps of a recognition (DrawnArea, Normalise), so that a template made here meets
    // later drawings cut and scaled as it was. They read `test`, which is put back afterwards.
    const engine::Ref<engine::Texture2D> kept = test;
    // Set aside so that DrawnArea measures this image and doesn't use a rectangle that belongs to
    // a capture.
    const std::optional<engine::RectInt> known = std::exchange(_knownArea, std::nullopt);
    test = const_cast<engine::Texture2D*>(&image);  // only read
    std::shared_ptr<engine::Texture2D> normalised;
    // DrawnArea reports a blank image by throwing std::invalid_argument, which here becomes the
    // nullopt result.
    try {
        normalised = Normalise(*test, DrawnArea(), cells, cells);
    } catch (const std::invalid_argument&) {
        // nothing drawn: no cells
    }
    test = kept;
    _knownArea = known;
    if (!normalised) return std::nullopt;
    DrawMatrixData::Grid grid(static_cast<std::size_t>(cells),
                              std::vector<bool>(static_cast<std::size_t>(cells)));
    // Uses the same flip and the same threshold as CalculateSimilarity, so a grid made here agrees
    // with its own drawing on every cell.
    for (int x = 0; x < cells; ++x)
        for (int y = 0; y < cells; ++y)
            grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                DrawUtils::Grayscale(normalised->GetPixel32(x, cells - 1 - y)) >= similarPixelThresh;
    return grid;
}

void DrawRecognizerWithMatrix::Test(DrawTypes drawType) {
    // _testImage owns the texture that `test` then refers to, so it has to outlive this call. The
    // recognition is a full one: it replaces the last results and notifies the listeners.
    _testImage = TestImage(drawType);
    test = _testImage.get();
    Recognize();
}

std::unique_ptr<engine::Texture2D> DrawRecognizerWithMatrix::TestImage(DrawTypes drawType) const {
    const auto found =
        std::find_if(drawMatrixData.begin(), drawMatrixData.end(),
                     [&](const engine::Ref<DrawMatrixData>& m) { return m && m->drawType == drawType; });
    if (found == drawMatrixData.end())
        throw std::invalid_argument("DrawRecognizerWithMatrix.TestImage: no template of " +
                                    ToString(drawType));
    const DrawMatrixData& matrix = **found;
    auto image = std::make_unique<engine::Texture2D>(matrix.cols, matrix.rows);
    // Rows are flipped on writing just as CalculateSimilarity flips them on reading, so the letter
    // stands upright in the texture.
    for (int x = 0; x < matrix.cols; ++x)
        for (int y = 0; y < matrix.rows; ++y)
            image->SetPixel(x, matrix.rows - 1 - y,
                            matrix.GetValue(x, y) ? engine::Color::White() : engine::Color::Black());
    image->Apply();
    return image;
}

engine::RectInt DrawRecognizerWithMatrix::DrawnArea() {
    // Hands out the rectangle and empties the member in one step, so a second recognition measures
    // its image afresh.
    if (_knownArea) return *std::exchange(_knownArea, std::nullopt);
    if (!test) throw std::invalid_argument("DrawRecognizerWithMatrix: there is no test image to classify");
    const std::optional<engine::RectInt> area = DrawUtils::LetterArea(*test, kLetterAspect);
    if (!area)
        throw std::invalid_argument("DrawRecognizerWithMatrix: the " + std::to_string(test->width()) + " x " +
                                    std::to_string(test->height()) +
                                    " test image has no drawn pixel to classify");
    return *area;
}

std::shared_ptr<engine::Texture2D> DrawRecognizerWithMatrix::Normalise(const engine::Texture2D& image,
                                                                       const engine::RectInt& area, int cols,
                                                                       int rows) const {
    // Clear has a grayscale of 0, so the border reads as blank cells. For 7 x 7 cells a 150 x 200
    // area is padded to about 210 x 280, each cell covering about 30 x 40 pixels.
    return DrawUtils::ExpandAndResize(image, area, PaddingMultiplier(cols), PaddingMultiplier(rows),
                                      engine::Color::Clear(), cols, rows);
}

}  // namespace GAME::Scripts::Draw::DrawMatrixRecognizer
