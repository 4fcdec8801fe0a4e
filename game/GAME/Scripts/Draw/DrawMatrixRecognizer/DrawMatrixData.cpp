/*
 * Keeps a letter template as a square grid of cells in three forms. matrix is indexed [x][y],
 * matrixSource is the flat copy that GetValue reads, and _storedRows holds text rows indexed
 * [y][x]. After matrix changes Flatten must run, or GetValue answers from the old cells. Loading
 * goes from the text rows through RestoreRows to matrix and then through Flatten.
 */
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawMatrixData.h"

#include <stdexcept>

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>

namespace GAME::Scripts::Draw::DrawMatrixRecognizer {
namespace {

constexpr std::size_t kMadeSize = 7;
constexpr int kSmallestSize = 3;

}  // namespace

// Flattening the empty grid at once makes GetValue usable before any template is set or loaded.
DrawMatrixData::DrawMatrixData() : matrix(kMadeSize, std::vector<bool>(kMadeSize, false)) {
    Flatten();
}

// rows bounds x and cols bounds y, because the outer index of matrix is x. In a 7 x 7 grid cell
// (2, 3) is at 2 + 3 * 7 = 23.
bool DrawMatrixData::GetValue(int x, int y) const {
    if (x < 0 || y < 0 || x >= rows || y >= cols)
        throw std::out_of_range("DrawMatrixData.GetValue(" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the " + std::to_string(rows) + " x " + std::to_string(cols) +
                                " grid");
    return matrixSource[static_cast<std::size_t>(x + y * rows)];
}

// The whole grid is checked before anything is assigned, so a rejected one leaves the current
// template unchanged.
void DrawMatrixData::SetMatrix(Grid grid) {
    const std::size_t size = grid.size();
    bool square = size >= kSmallestSize;
    for (const auto& column : grid)
        square = square && column.size() == size;
    if (!square)
        throw std::invalid_argument("DrawMatrixData.SetMatrix: the grid must be square, 3 x 3 or larger");
    matrix = std::move(grid);
    Flatten();
}

// An unknown drawType is reported but does not stop the loading. Flatten follows even a failed
// RestoreRows, since matrix has then been emptied and the flat copy must match.
void DrawMatrixData::OnAfterDeserialize() {
    if (!GAME::Scripts::Data::IsDrawType(static_cast<long long>(drawType)))
        engine::Console::LogError(Where() + ".drawType: no letter has the value " +
                                  std::to_string(static_cast<int>(drawType)) + " (0 V, 1 I, 2 Z, 3 O, 4 S)");
    RestoreRows();
    Flatten();
}

// Returns the first problem found as text, or an empty string when the rows can be used.
std::string DrawMatrixData::CheckRows(const std::vector<std::string>& rowsFromTop) {
    // Letters are drawn on a 7 x 7 grid in this game; a larger one only costs time and memory at
    // every recognition (a 2,000 x 2,000 one takes a minute and gigabytes).
    const std::size_t size = rowsFromTop.size();
    if (size != kMadeSize) return "a letter template is 7 x 7 cells, got " + std::to_string(size) + " rows";
    for (std::size_t y = 0; y < size; ++y) {
        const std::string& row = rowsFromTop[y];
        // Checked before the cells are read, so that row[x] stays within the row.
        if (row.size() != size)
            return "row " + std::to_string(y) + " has " + std::to_string(row.size()) + " cells, expected " +
                   std::to_string(size) + " (a template is square)";
        for (std::size_t x = 0; x < size; ++x)
            if (row[x] != '0' && row[x] != '1')
                return "row " + std::to_string(y) + ", cell " + std::to_string(x) +
                       ": expected \"0\" or \"1\", got \"" + row.substr(x, 1) + "\"";
    }
    return "";
}

// Turns columns into rows: a set matrix[2][0] becomes the third character of row 0, "0010000".
void DrawMatrixData::StoreRows() {
    const std::size_t width = matrix.size();
    const std::size_t height = width ? matrix[0].size() : 0;
    _storedRows.assign(height, std::string(width, '0'));
    for (std::size_t x = 0; x < width; ++x)
        for (std::size_t y = 0; y < height; ++y)
            if (matrix[x][y]) _storedRows[y][x] = '1';
}

bool DrawMatrixData::RestoreRows() {
    const std::string problem = CheckRows(_storedRows);
    if (!problem.empty()) {
        // Bad rows give an empty 7 x 7 grid rather than a partly filled one.
        engine::Console::LogError(Where() + ".matrix: " + problem + "; the template stays empty");
        matrix.assign(kMadeSize, std::vector<bool>(kMadeSize, false));
        return false;
    }
    const std::size_t size = _storedRows.size();
    matrix.assign(size, std::vector<bool>(size, false));
    for (std::size_t y = 0; y < size; ++y)
        for (std::size_t x = 0; x < size; ++x)
            matrix[x][y] = _storedRows[y][x] == '1';
    return true;
}

// Cell (r, c) goes to c * rows + r, the place where GetValue looks for x = r, y = c; the two
// formulas must change together.
void DrawMatrixData::Flatten() {
    rows = static_cast<int>(matrix.size());
    cols = rows ? static_cast<int>(matrix[0].size()) : 0;
    matrixSource.assign(static_cast<std::size_t>(rows * cols), false);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            matrixSource[static_cast<std::size_t>(c * rows + r)] = matrix[r][c];
}

std::string DrawMatrixData::Where() const {
    const engine::GameObject& object = gameObject();
    return object.scene().name() + ": " + object.Path() + " > DrawMatrixData";
}

}  // namespace GAME::Scripts::Draw::DrawMatrixRecognizer
