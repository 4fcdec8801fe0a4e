/*
 * Adds this object's transform to the scroller's moveList on enable and takes it out on disable.
 * With no scroller, enabling logs a warning and disabling does nothing.
 */
#include "Tools/LevelScrollRoot.h"

#include <algorithm>

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>

#include "Global/Scene/MoveZ.h"

namespace glyph {

void LevelScrollRoot::OnEnable() {
    MoveZ* move = MoveZ::Instance();
    if (!move) {
        engine::Console::LogWarning(gameObject().Path() +
                                    " > LevelScrollRoot: no MoveZ in the scene; the level stands still");
        return;
    }
    // Added once even if the list already holds it, so enabling again leaves one entry.
    if (std::find(move->moveList.begin(), move->moveList.end(), &transform()) == move->moveList.end())
        move->moveList.emplace_back(&transform());
}

void LevelScrollRoot::OnDisable() {
    // Empty references are swept out along with this object's own entry.
    if (MoveZ* move = MoveZ::Instance())
        std::erase_if(move->moveList,
                      [this](const engine::Ref<engine::Transform>& t) { return !t || t == &transform(); });
}

}  // namespace glyph
