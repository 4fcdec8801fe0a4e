#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/render/Texture2D.h>

#include "GAME/Scripts/Data/DrawTypes.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawMatrixData.h"
#include "GAME/Scripts/Draw/DrawMatrixRecognizer/DrawRecognizerWithMatrix.h"

// TaughtLetters: the player's own letter templates, a tool of ours beside the matrix recognizer
// (not a class of the game). A player whose letters the game misreads draws each letter a few
// times on the teach screen; each capture becomes one more template of that letter for the
// recognizer, after its shipped ones, so the best template of either kind names the letter (the
// shipped one on a tie).
//
// Only a drawing the recognizer does not already read as its letter is kept: one it reads right
// (more cells agree with a template of that letter than with any other letter's) would only
// repeat the shipped templates, and a raw drawing of a hand whose letters lie close together
// pulls that hand's other letters its way (a narrow S taught as S reads the same writer's I as S).
//
// Each taught template is one row of the settings store, durable as soon as it is taught:
//
//   key   "taught/V/0" ... "taught/S/1"  (letter, then which of its kSamplesPerLetter drawings)
//   value "v1 V 0000000/0011100/..."     (format version, the letter, seven rows of seven cells
//                                          from the top, "1" where the letter inks the cell)
//
// A reader checks the version before anything else, so a later format is refused cleanly. A
// damaged row (another version, another type, a letter out of range or not the key's, the wrong
// number of cells, characters other than 0 and 1, no inked cell) is skipped with one console
// warning naming its key; the other rows still load and nothing is deleted until Forget.
//
// Start loads the stored templates into `recognizer`; Teach and Forget change store and recognizer
// together, so a recognition right after either already sees the change. A World without a
// settings store (a tool replaying letters through the scene) has no taught letters.
namespace glyph {

class TaughtLetters : public engine::Script<TaughtLetters> {
public:
    using DrawTypes = GAME::Scripts::Data::DrawTypes;
    using Grid = GAME::Scripts::Draw::DrawMatrixRecognizer::DrawMatrixData::Grid;
    using Recognizer = GAME::Scripts::Draw::DrawMatrixRecognizer::DrawRecognizerWithMatrix;

    static constexpr int kSamplesPerLetter = 2;  // the teach screen asks for each letter this often
    static constexpr int kCells = 7;             // a taught template is kCells x kCells
    static constexpr int kFormatVersion = 1;

    TaughtLetters();

    template <class V>
    void Fields(V& v) {
        v("recognizer", recognizer);
    }

    void Start() override;  // Load()

    // Reads every stored template into the recognizer, replacing those it holds from before.
    void Load();
    // What became of a drawing handed to Teach.
    enum class Lesson {
        Taught,       // stored, and one of the recognizer's templates from the next stroke on
        AlreadyRead,  // the recognizer reads it as its letter without it: nothing stored
        Refused,      // no cell of the capture is ink (or no settings store, no recognizer, or
                      // `sample` out of range): nothing changed
    };
    // Makes the capture a template of `letter` as the recognizer sees it, stores it as drawing
    // `sample` (0 .. kSamplesPerLetter - 1) and hands it to the recognizer, unless the recognizer
    // already reads it as `letter` without what was taught there before. Either way it replaces
    // what was taught as that drawing, except when Refused.
    Lesson Teach(DrawTypes letter, int sample, const engine::Texture2D& capture);
    // Whether the recognizer's templates read cells (grid[x][y], kCells x kCells) as `letter`:
    // more cells agree with one of its templates than with any template of another letter.
    bool ReadsAs(DrawTypes letter, const Grid& cells);
    // Deletes every taught row from the store (damaged ones too) and takes the templates off the
    // recognizer. Bound to the "Forget my letters" buttons.
    void Forget();
    // The templates the recognizer holds from this player now.
    int Count() const { return static_cast<int>(_taught.size()); }

    // The stored form
    static std::string Key(DrawTypes letter, int sample);  // "taught/V/0"
    static std::string Encode(DrawTypes letter, const Grid& grid);
    // The grid stored under `key`; nullopt with `problem` saying what is wrong.
    static std::optional<Grid> Decode(std::string_view key, std::string_view text, std::string& problem);

    engine::Ref<Recognizer> recognizer;  // the matrix recognizer the templates are for

private:
    struct Taught {
        std::string key;
        engine::Ref<engine::GameObject> holder;  // carries the template's DrawMatrixData
    };

    void Put(const std::string& key, DrawTypes letter, const Grid& grid);
    void Withdraw(const std::string& key);
    void WithdrawAll();
    Recognizer* Target();  // recognizer, or the scene's one when it is not set

    std::vector<Taught> _taught;  // in the order the recognizer lists them
    bool _warnedNoRecognizer = false;
};

}  // namespace glyph
