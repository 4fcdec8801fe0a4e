#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <engine/core/Object.h>
#include <engine/core/Ref.h>
#include <engine/render/RectInt.h>
#include <engine/render/Texture2D.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Draw/DrawHistogramAnalysis/DrawTypeEvent.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawMatrixData.h"
#include "KelvoStandardUtils/Scripts/Core/Singleton.h"

// DrawRecognizerWithMatrix: the recognizer that drives the game. Each captured image is cropped to
// its drawing (widened where the drawing is thin to kLetterAspect, DrawUtils::LetterArea), padded
// by one cell on every side and scaled to each template's grid; the fraction of cells on which
// drawing and template agree is that letter's similarity, and the best letter (the earlier
// template on a tie) is announced on OnClassificationCompleted — to the gates, the obstacles and
// the read-out. A draw gate then reads GetSimilarity of its own letter.
//
// A letter may have several templates, since people write each letter in more than one way:
// positions 0-4 hold the main template of V, I, Z, O, S in that order, further positions hold more
// templates, each naming its letter. The best template wins and announces its letter, and a
// letter's similarity is the best among its own templates. With the five main templates alone
// this is one template per letter, read by position.
//
// While enabled it listens to the stroke capture's OnDrawed; a recognition runs inside that call.
// A capture with no drawn pixel is not classified: one console warning, no announcement, and the
// results of the last recognition stay as they were.
namespace GAME::Scripts::Draw::DrawMatrixRecognizer {

class DrawRecognizerWithMatrix
    : public KelvoStandardUtils::Scripts::Core::Singleton<DrawRecognizerWithMatrix> {
public:
    template <class V>
    void Fields(V& v) {
        v("drawMatrixData", drawMatrixData);
        v("test", test);
        v("similarityGroupList", similarityGroupList);
        v("id", id);
        v("processTime", processTime);
        v("OnClassificationCompleted", OnClassificationCompleted);
        v("similarPixelThresh", similarPixelThresh);
    }

    // Hooks: Awake checks the order of the templates (a console warning per misplaced one);
    // OnEnable / OnDisable add and remove OnDrawed on the stroke capture.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Recognition
    // The stroke capture's announcement: classifies drawed (kept as `test`). Errors of the
    // recognition (no templates) are written to the console instead of reaching the capture.
    void OnDrawed(engine::Texture2D& drawed);
    // Classifies `test`, timing it on the real clock; returns the announced letter. Throws
    // std::invalid_argument when `test` is empty or has no drawn pixel (nothing changes then) and
    // std::runtime_error when there is no template to choose from.
    GAME::Scripts::Data::DrawTypes Recognize();
    void RecognizeProcess();

    // Agreement of a normalised image with one template, 0 to 1. Throws std::out_of_range when the
    // image is not exactly the template's size.
    float CalculateSimilarity(const engine::Texture2D& tex, const DrawMatrixData& matrixData) const;
    // The best similarity among drawType's templates in the last recognition; throws
    // std::out_of_range before the first recognition or when no template has that letter.
    float GetSimilarity(GAME::Scripts::Data::DrawTypes drawType) const;
    // The template that won the last recognition (its object names it: "Z", "Z2"); nullptr
    // before the first one.
    const DrawMatrixData* WinningTemplate() const;
    // An image as the recognition sees it against a template of cells x cells: cropped to its
    // drawing, padded, scaled, and a cell ink where its grayscale reaches similarPixelThresh.
    // Indexed grid[x][y] as DrawMatrixData's, so it can become a template; nullopt when the image
    // has no drawn pixel. The last recognition's results are left as they were.
    std::optional<DrawMatrixData::Grid> InkCells(const engine::Texture2D& image, int cells);

    // Development aids
    // Classifies the first template of drawType drawn as an image (TestImage).
    void Test(GAME::Scripts::Data::DrawTypes drawType);
    // The first template of drawType as a cols x rows image, opaque white where the letter is and
    // opaque black elsewhere, template row 0 at the top; throws std::invalid_argument when no
    // template has that letter.
    std::unique_ptr<engine::Texture2D> TestImage(GAME::Scripts::Data::DrawTypes drawType) const;
    // The normalised image of each template in the last recognition, in template order.
    const std::vector<std::shared_ptr<engine::Texture2D>>& ResizeList() const { return resizeList; }

    // Position k < 5: the main template of letter k; further ones: more templates of any letter.
    std::vector<engine::Ref<DrawMatrixData>> drawMatrixData;
    engine::Ref<engine::Texture2D> test;                                    // the image classified last
    std::vector<float> similarityGroupList;                                 // per template, in template order
    GAME::Scripts::Data::DrawTypes id = GAME::Scripts::Data::DrawTypes::V;  // the letter announced last
    float processTime = 0.0f;  // seconds of real time the last recognition took
    GAME::Scripts::Draw::DrawHistogramAnalysis::DrawTypeEvent OnClassificationCompleted;

private:
    engine::RectInt DrawnArea();  // of `test`; throws as Recognize
    std::shared_ptr<engine::Texture2D> Normalise(const engine::Texture2D& image, const engine::RectInt& area,
                                                 int cols, int rows) const;

    std::vector<std::shared_ptr<engine::Texture2D>> resizeList;  // for inspection only
    int winner = -1;                  // position of the template that won the last recognition
    float similarPixelThresh = 0.5f;  // grayscale at or above which a normalised cell is ink
    static constexpr float kLetterAspect =
        0.75f;  // the crop's least shorter side, of its longer (LetterArea)
    std::shared_ptr<engine::Texture2D> _testImage;  // owns the image Test() classifies
    // The drawn area OnDrawed has just measured, so a capture is scanned once per recognition;
    // taken by the recognition that follows.
    std::optional<engine::RectInt> _knownArea;
};

}  // namespace GAME::Scripts::Draw::DrawMatrixRecognizer
