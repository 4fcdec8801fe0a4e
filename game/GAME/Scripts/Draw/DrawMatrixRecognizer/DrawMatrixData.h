#pragma once

#include <string>
#include <vector>

#include <engine/core/Script.h>

#include "GAME/Scripts/Data/DrawTypes.h"

// DrawMatrixData: the hand-made template of one letter, a square grid of cells (7 x 7 as made)
// that the matrix recognizer compares a normalised drawing with. It is a data asset: a template
// file (assets/letters/V.json ...) whose root object carries this one component, referred to by
// its asset path. The grid is stored as rows from the top, one text per row, "1" where the letter
// covers the cell and "0" where it does not:
//
//   {"name": "I", "components": [{"class": "DrawMatrixData", "fields": {"drawType": 1,
//     "matrix": ["0000000", "0001000", "0001000", "0001000", "0001000", "0001000", "0000000"]}}]}
//
// After every load the grid is flattened into matrixSource, which GetValue reads. A stored grid
// that is not 7 x 7 or holds other characters is refused with one console error naming file,
// object and row; the template then keeps its empty 7 x 7 grid. Code (tests, tools) may still
// set any square grid of 3 x 3 or more through SetMatrix.
namespace GAME::Scripts::Draw::DrawMatrixRecognizer {

class DrawMatrixData : public engine::Script<DrawMatrixData, engine::Component> {
public:
    // Columns of rows: grid[x][y], x counted from the left, y from the top.
    using Grid = std::vector<std::vector<bool>>;

    DrawMatrixData();

    template <class V>
    void Fields(V& v) {
        v("drawType", drawType);
        StoreRows();
        v("matrix", _storedRows);
        OnAfterDeserialize();
    }

    // matrix[x, y]: x the column from the left, y the row from the top. Throws std::out_of_range
    // outside the grid.
    bool GetValue(int x, int y) const;

    // Replaces the grid from code (tests, tools) and flattens it. Throws std::invalid_argument
    // unless it is square and at least 3 x 3.
    void SetMatrix(Grid grid);

    // Reads the stored rows back into the grid, then flattens it: rows and cols take the extents
    // of the first and second index and matrixSource[c * rows + r] = matrix[r, c].
    void OnAfterDeserialize();

    // Checks stored rows; empty when they make a usable grid, else what is wrong with them.
    static std::string CheckRows(const std::vector<std::string>& rowsFromTop);

    GAME::Scripts::Data::DrawTypes drawType = GAME::Scripts::Data::DrawTypes::V;
    std::vector<bool> matrixSource;  // flat copy of matrix: entry x + y * rows is matrix[x, y]
    int rows = 0;                    // extent of the first index of matrix (the columns)
    int cols = 0;                    // extent of the second index of matrix (the rows)

private:
    void StoreRows();    // matrix -> _storedRows, so a visit that changes nothing keeps it
    bool RestoreRows();  // _storedRows -> matrix; false (and a console error) if unusable
    void Flatten();
    std::string Where() const;  // "letters/V.json: V > DrawMatrixData" for messages

    Grid matrix;                           // the template as edited; 7 x 7, all false, as made
    std::vector<std::string> _storedRows;  // matrix as stored in data files, rows from the top
};

}  // namespace GAME::Scripts::Draw::DrawMatrixRecognizer
