#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>

#include "KelvoSDK/Scripts/Types/LevelType.h"

namespace Assets::KelvoSDK::Scripts {

// Level: one entry of the level manager's list. Levels are looked up by list position, so the
// level at position p (from 0) carries levelId p + 1.
struct Level {
    template <class V>
    void Fields(V& v) {
        v("levelType", levelType);
        v("levelPrefab", levelPrefab);
        v("levelId", levelId);
        v("IsLevelCompleted", IsLevelCompleted);
        v("IsLevelFailed", IsLevelFailed);
    }

    LevelType levelType = LevelType::Normal;
    engine::Ref<engine::GameObject> levelPrefab;  // the level's whole content, an object template
    int levelId = 0;                              // the level's number, from 1
    bool IsLevelCompleted = false;                // outcome of the current build; reset at each build
    bool IsLevelFailed = false;
};

}  // namespace Assets::KelvoSDK::Scripts
