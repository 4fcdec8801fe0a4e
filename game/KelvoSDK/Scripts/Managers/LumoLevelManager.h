#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Routine.h>

#include "Global/Shell/LumoEventManager.h"
#include "Global/Shell/LumoSingletonManager.h"
#include "KelvoSDK/Scripts/Managers/LevelPrebuild.h"
#include "KelvoSDK/Scripts/Types/Level.h"

namespace Assets::KelvoSDK::Scripts {

// LumoLevelManager: the level list, the one level object in play and the level's number kept in
// the settings store under "level" (the last level built, so the next launch starts there). The
// game manager wakes it (AwakeLumoLevelManager); the level buttons change the level; the run
// controller reports the outcome (Success, Fail), each announced and reported at most once per
// build of the level.
//
// Every level change destroys the old level object (gone at the end of the frame), raises
// On_LevelStarted, then builds the new level from its template, stores its number, raises
// On_LevelInitialized and reports the start to the publisher analytics with a "VANTA Level
// start :N" console line.
//
// While the result screen shows, the level its button leads to (the next after a success, the
// same after a failure) is copied ahead over a few frames (LevelPrebuild), so that the build only
// wakes it; a change to any other level copies on the spot as before.
//
// Data problems are mended at wake, each with one console message naming this object: an empty
// list builds nothing (error); levelIds that differ from their positions are renumbered by
// position (warning); a stored "level" outside 1 ... number of levels, or not a 32-bit whole
// number (a float, a text), starts level 1 (warning).
class LumoLevelManager : public ::LumoSingletonManager<LumoLevelManager> {
public:
    LumoLevelManager() = default;
    LumoLevelManager(const LumoLevelManager& other);

    template <class V>
    void Fields(V& v) {
        v("levels", levels);
    }

    void AwakeLumoLevelManager();  // subscribes to the level buttons and builds the stored level
    void InitiliazeLevel(int levelId);

    // Level changes (the level buttons; RestartLevel also on home and previous level).
    void SetNextLevel();  // after the last level comes level 1
    void SetPreLevel();   // before level 1 comes the last
    void RestartLevel();  // the same level rebuilt
    void ResetLevels();   // the first level

    Level* FindLevel(int levelId);  // the element at position levelId - 1, or null outside the list
    void DestroyGameObject(engine::GameObject& gameObject);  // at the end of the frame

    void Success();
    void Fail();

    Level* currentLevel = nullptr;  // an element of `levels`; null until woken
    engine::Ref<engine::GameObject> currentLevelObject;
    std::vector<Level> levels;

    inline static LumoEventManager::GameLevelHandler On_LevelInitialized;  // a level object was built
    inline static LumoEventManager::GameLevelHandler On_LevelCompleted;
    inline static LumoEventManager::GameLevelHandler
        On_LevelStarted;  // a change is under way, before the build
    inline static LumoEventManager::GameLevelHandler On_LevelFailed;

    // Empties the four lists: for a program that starts another World (each test does).
    static void ClearAllLists();

    static constexpr const char* kLevelKey = "level";
    // Members copied ahead in one frame: a few hundred microseconds.
    static constexpr int kMembersPreparedPerFrame = 48;

    // A level that loads but holds more crowds or members than a frame can carry is not built: it
    // is reported once and the run goes back to the main menu.
    static constexpr int kMaxCrowdsPerLevel = 100;
    static constexpr int kMaxMembersPerLevel = 5000;
    // "" when the level can be played; else why not.
    static std::string WhyUnplayable(const engine::GameObject& levelTemplate);
    // Whether a level of this run was refused so; a headless run ends on it with status 2.
    static bool RefusedALevel() { return refusedALevel_; }
    static void SayRefused() { refusedALevel_ = true; }  // also a level the run controller cannot play

private:
    bool HasLevels(std::string_view operation) const;
    void RenumberLevelsByPosition();
    int StoredLevelToStart();
    void WarnUnreadableStoredLevel();
    void BeginLevelChange();
    void RaiseLevelStarted();
    std::string Where() const;
    bool RefuseUnplayable(int levelId, const engine::GameObject& levelTemplate);
    engine::GameObject& BuildLevel(int levelId, engine::GameObject& levelTemplate);
    void PrepareLevel(int levelId);
    static engine::Routine PrepareOverFrames(engine::Ref<LumoLevelManager> manager, unsigned number);

    LevelPrebuild prebuild_;

    std::vector<int> refused_;  // level numbers already reported as unplayable
    inline static bool refusedALevel_ = false;
};

}  // namespace Assets::KelvoSDK::Scripts
