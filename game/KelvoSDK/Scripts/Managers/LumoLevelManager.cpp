/*
 * Carries play from one level to the next and keeps the list, the object in play and the stored
 * number in step. The wake and every level change end in InitiliazeLevel, which checks the
 * template, has BuildLevel take or make the copy, stores the number and announces the build.
 * Success and Fail close a build and start copying the likely next level through prebuild_, which
 * the following build takes or drops. currentLevel points into levels, so the list must not grow
 * or shrink once the manager is awake. Until the wake has set currentLevel, changes and outcomes
 * are skipped with a warning.
 */
#include "KelvoSDK/Scripts/Managers/LumoLevelManager.h"

#include <algorithm>
#include <string>

#include <engine/core/ClassMatch.h>
#include <engine/core/Console.h>
#include <engine/core/Routine.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/store/SettingsStore.h>

#include "Global/Crowd/CrowdManager.h"
#include "Global/Sdk/OutsideSdks.h"
#include "KelvoSDK/Scripts/Managers/UIInputManager.h"

namespace Assets::KelvoSDK::Scripts {
namespace {

engine::SettingsStore& Settings() {
    return engine::World::Current().settings();
}

void Raise(const LumoEventManager::GameLevelHandler& handlers) {
    if (!handlers.empty()) handlers.Invoke();
}

}  // namespace

// prebuild_ and refused_ are left at their defaults, so the copy starts with no level prepared and
// reports a refused level anew.
LumoLevelManager::LumoLevelManager(const LumoLevelManager& other)
    : LumoSingletonManager(other), currentLevelObject(other.currentLevelObject), levels(other.levels) {
    // currentLevel points into the other's list; the copy points at the same place in its own.
    if (other.currentLevel)
        currentLevel = &levels[static_cast<std::size_t>(other.currentLevel - other.levels.data())];
}

void LumoLevelManager::AwakeLumoLevelManager() {
    if (levels.empty()) {
        engine::Console::LogError(
            Where() +
            ".levels: the level list is empty; at least one level is needed, so no level is "
            "built and the level buttons do nothing");
        return;
    }
    // Renumbering comes before the number is read and the first build, because FindLevel goes by
    // position while the level changes do their arithmetic on levelId.
    RenumberLevelsByPosition();
    UIInputManager::On_NextLevelButton.Add(this, &LumoLevelManager::SetNextLevel);
    UIInputManager::On_PreLevelButton.Add(this, &LumoLevelManager::SetPreLevel);
    UIInputManager::On_ResetLevelButton.Add(this, &LumoLevelManager::ResetLevels);
    UIInputManager::On_RestartLevelButton.Add(this, &LumoLevelManager::RestartLevel);
    const int levelId = StoredLevelToStart();
    InitiliazeLevel(levelId);
    // StoredLevelToStart returns a number inside the list, so this is not null. It is set even
    // when the level was refused, which keeps the level buttons able to move on. During the first
    // build it is still unset, so handlers of On_LevelInitialized cannot rely on it then.
    currentLevel = FindLevel(levelId);
}

// Levels are found by position and then played under their own number, so a list whose numbers
// differ from their positions would skip, repeat or run off the end of the list.
void LumoLevelManager::RenumberLevelsByPosition() {
    std::string mismatches;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int expected = static_cast<int>(i) + 1;
        if (levels[i].levelId == expected) continue;
        // The old number goes into the message before it is overwritten. With levelIds 1, 3, 3
        // only the middle one is off: the text reads "[1] has levelId 3" and the element becomes
        // 2.
        mismatches += (mismatches.empty() ? "" : ", ") + std::string("[") + std::to_string(i) +
                      "] has levelId " + std::to_string(levels[i].levelId);
        levels[i].levelId = expected;
    }
    if (!mismatches.empty())
        engine::Console::LogWarning(Where() + ".levels: levelId must be the list position + 1, but " +
                                    mismatches + "; the levels are numbered by their position instead");
}

int LumoLevelManager::StoredLevelToStart() {
    // The warning has to come first: the next line writes 1 over a value that reads as 0, and its
    // type could no longer be told.
    WarnUnreadableStoredLevel();
    if (Settings().GetInt(kLevelKey, 0) == 0) Settings().SetInt(kLevelKey, 1);
    const int stored = Settings().GetInt(kLevelKey, 0);
    const int count = static_cast<int>(levels.size());
    // A number off the list is not corrected in the store here. With 10 levels a stored 12 starts
    // level 1, and the 1 is written once InitiliazeLevel gets past its refusal check.
    if (stored >= 1 && stored <= count) return stored;
    engine::Console::LogWarning(Where() + ": the stored \"" + kLevelKey + "\" is " + std::to_string(stored) +
                                " but there are " + std::to_string(count) + " levels; starting at level 1");
    return 1;
}

// A stored "level" that is not a 32-bit whole number reads as 0, which the wake replaces with 1:
// the player is told that the value is gone, not only that it was not used.
void LumoLevelManager::WarnUnreadableStoredLevel() {
    const auto type = Settings().TypeOf(kLevelKey);
    // Reading with two different fallbacks tells an unreadable value from a real one, as only an
    // unreadable value returns both. A stored -1 gives -1 to the first read but also to the
    // second, which is not 0, so it returns without a warning; a stored 0 already fails the first.
    if (!Settings().HasKey(kLevelKey) || Settings().GetInt(kLevelKey, -1) != -1 ||
        Settings().GetInt(kLevelKey, 0) != 0)
        return;
    const std::string what = type == engine::SettingsStore::Type::Float    ? "a float"
                             : type == engine::SettingsStore::Type::String ? "a text"
                             : type == engine::SettingsStore::Type::Int    ? "a whole number beyond 32 bits"
                                                                           : "a value of an unknown type";
    engine::Console::LogWarning(Where() + ": the stored \"" + kLevelKey + "\" holds " + what +
                                ", not a level number; starting at level 1, which replaces it");
}

// Every path that builds nothing drops the prepared copy, so it cannot linger until a later build.
// A refused level returns before its number is stored or its start announced, while a level
// without a template is still stored, announced and reported.
void LumoLevelManager::InitiliazeLevel(int levelId) {
    Level* level = FindLevel(levelId);
    if (!level) {
        prebuild_.Drop();
        engine::Console::LogError(Where() + ".InitiliazeLevel: no level " + std::to_string(levelId) +
                                  " in a list of " + std::to_string(levels.size()) + "; nothing is built");
        return;
    }
    // Clearing both flags is what lets Success and Fail report again for this build.
    level->IsLevelCompleted = false;
    level->IsLevelFailed = false;
    if (level->levelPrefab && RefuseUnplayable(levelId, *level->levelPrefab)) {
        prebuild_.Drop();
        currentLevelObject.Reset();
        return;
    }
    if (level->levelPrefab) {
        currentLevelObject = &BuildLevel(levelId, *level->levelPrefab);
    } else {
        prebuild_.Drop();
        currentLevelObject.Reset();
        engine::Console::LogError(Where() + ".levels[" + std::to_string(levelId - 1) +
                                  "].levelPrefab: not set; level " + std::to_string(levelId) +
                                  " has no content");
    }
    Settings().SetInt(kLevelKey, levelId);
    // Activation comes before On_LevelInitialized, so its handlers meet a level that is already
    // awake.
    if (currentLevelObject) currentLevelObject->SetActive(true);
    Raise(On_LevelInitialized);
    OutsideSdks::Publisher().LevelStarted(levelId);
    engine::Console::Log("VANTA Level start :" + std::to_string(levelId));
}

// The copy prepared for it when there is one, else one made now; either way the crowds have
// their first members once it is awake, and no copy prepared for another build is left.
engine::GameObject& LumoLevelManager::BuildLevel(int levelId, engine::GameObject& levelTemplate) {
    engine::GameObject* level = prebuild_.Take(levelId, levelTemplate);
    if (!level) level = &engine::Instantiate(levelTemplate);
    // Dropping comes after Take, or it would discard the very copy wanted. If level 4 was prepared
    // after winning level 3 and the player restarts 3, a fresh copy of 3 is made and the one of 4
    // goes here.
    prebuild_.Drop();
    return *level;
}

// Returns silently for a level that cannot be built, since InitiliazeLevel reports the reason if
// that level is really entered. The number from Begin travels with the routine and goes into each
// Step, tying the step to its preparation.
void LumoLevelManager::PrepareLevel(int levelId) {
    Level* level = FindLevel(levelId);
    if (!level || !level->levelPrefab || !WhyUnplayable(*level->levelPrefab).empty()) return;
    StartRoutine(PrepareOverFrames(this, prebuild_.Begin(levelId, *level->levelPrefab)));
}

// Static and given a Ref instead of using this, because it resumes in later frames: the Ref is
// tested after each wait, before prebuild_ is touched, so the routine ends if the manager is gone.
engine::Routine LumoLevelManager::PrepareOverFrames(engine::Ref<LumoLevelManager> manager, unsigned number) {
    // The outcome's frame has work of its own: the copying starts in the next one.
    do {
        co_await engine::NextFrame();
    } while (manager && manager->prebuild_.Step(number, kMembersPreparedPerFrame));
}

// On_LevelStarted is raised while currentLevel is still the old level; the pointer moves before
// the build, so On_LevelInitialized finds the new one. With 3 levels, 2 leads to 3 and 3 to 1.
void LumoLevelManager::SetNextLevel() {
    if (!HasLevels("SetNextLevel")) return;
    BeginLevelChange();
    const bool last = currentLevel->levelId == static_cast<int>(levels.size());
    currentLevel = FindLevel(last ? 1 : currentLevel->levelId + 1);
    InitiliazeLevel(currentLevel->levelId);
}

void LumoLevelManager::SetPreLevel() {
    if (!HasLevels("SetPreLevel")) return;
    BeginLevelChange();
    const bool first = currentLevel->levelId == 1;
    // Renumbering made the last levelId equal to the list size, so FindLevel finds it. With 3
    // levels, 1 leads to 3 and 3 to 2.
    currentLevel = FindLevel(first ? levels.back().levelId : currentLevel->levelId - 1);
    InitiliazeLevel(currentLevel->levelId);
}

void LumoLevelManager::RestartLevel() {
    if (!HasLevels("RestartLevel")) return;
    BeginLevelChange();
    InitiliazeLevel(currentLevel->levelId);
}

void LumoLevelManager::ResetLevels() {
    if (!HasLevels("ResetLevels")) return;
    if (currentLevelObject) DestroyGameObject(*currentLevelObject);
    // Unlike the other changes, currentLevel moves before On_LevelStarted is raised, so its
    // handlers already see the first level.
    currentLevel = &levels.front();
    RaiseLevelStarted();
    InitiliazeLevel(currentLevel->levelId);
}

Level* LumoLevelManager::FindLevel(int levelId) {
    if (levelId < 1 || levelId > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(levelId - 1)];
}

void LumoLevelManager::DestroyGameObject(engine::GameObject& gameObject) {
    engine::Destroy(gameObject);
}

void LumoLevelManager::Success() {
    if (!HasLevels("Success") || currentLevel->IsLevelCompleted) return;
    // Set before the handlers run, so a handler that calls Success again returns at once instead
    // of announcing twice. Fail does the same with its own flag.
    currentLevel->IsLevelCompleted = true;
    Raise(On_LevelCompleted);
    OutsideSdks::Publisher().LevelCompleted(currentLevel->levelId);
    engine::Console::Log("VANTA Level completed :" + std::to_string(currentLevel->levelId));
    // The same successor rule as in SetNextLevel; the two must agree, or the copy prepared here
    // would not fit the build and be dropped.
    const bool last = currentLevel->levelId == static_cast<int>(levels.size());
    PrepareLevel(last ? 1 : currentLevel->levelId + 1);
}

void LumoLevelManager::Fail() {
    if (!HasLevels("Fail") || currentLevel->IsLevelFailed) return;
    currentLevel->IsLevelFailed = true;
    Raise(On_LevelFailed);
    OutsideSdks::Publisher().LevelFailed(currentLevel->levelId);
    engine::Console::Log("VANTA Level failed :" + std::to_string(currentLevel->levelId));
    // RestartLevel builds the same number again, so the template is copied afresh rather than the
    // played object reused.
    PrepareLevel(currentLevel->levelId);
}

void LumoLevelManager::ClearAllLists() {
    On_LevelInitialized.Clear();
    On_LevelCompleted.Clear();
    On_LevelStarted.Clear();
    On_LevelFailed.Clear();
}

bool LumoLevelManager::HasLevels(std::string_view operation) const {
    if (currentLevel) return true;
    engine::Console::LogWarning(
        Where() + "." + std::string(operation) +
        ": skipped, no level is in play (the level list is empty or the manager was not "
        "woken)");
    return false;
}

// The old object lasts until the end of the frame, so handlers of On_LevelStarted can still reach
// it, and it briefly exists beside the new one.
void LumoLevelManager::BeginLevelChange() {
    if (currentLevelObject) DestroyGameObject(*currentLevelObject);
    RaiseLevelStarted();
}

void LumoLevelManager::RaiseLevelStarted() {
    Raise(On_LevelStarted);
}

// Walks the template's whole tree with a list of open nodes instead of recursion and adds up the
// crowds' initialCount without building anything. Both limits are inclusive: two crowds of 2500
// make 5000 and pass, two of 2600 are refused. The crowd limit is tested first, so it alone is
// named when both are exceeded.
std::string LumoLevelManager::WhyUnplayable(const engine::GameObject& levelTemplate) {
    int crowds = 0;
    // Wider than int, so large counts in many crowds do not overflow the sum before it is
    // compared.
    long long members = 0;
    std::vector<const engine::Transform*> open{&levelTemplate.transform()};
    while (!open.empty()) {
        const engine::Transform* at = open.back();
        open.pop_back();
        for (const auto& component : at->gameObject().components())
            if (const auto* crowd = engine::ClassMatch<CrowdManager>::Of(*component)) {
                ++crowds;
                members += crowd->initialCount;
            }
        for (int i = 0; i < at->childCount(); ++i)
            open.push_back(at->GetChild(i));
    }
    if (crowds > kMaxCrowdsPerLevel)
        return "it has " + std::to_string(crowds) + " crowds; a level holds at most " +
               std::to_string(kMaxCrowdsPerLevel);
    if (members > kMaxMembersPerLevel)
        return "its crowds start with " + std::to_string(members) +
               " members together; a level holds at most " + std::to_string(kMaxMembersPerLevel);
    return "";
}

bool LumoLevelManager::RefuseUnplayable(int levelId, const engine::GameObject& levelTemplate) {
    const std::string why = WhyUnplayable(levelTemplate);
    if (why.empty()) return false;
    // Set at every refusal, whereas the error below is logged once per level number, however often
    // the level is tried.
    refusedALevel_ = true;
    if (std::find(refused_.begin(), refused_.end(), levelId) == refused_.end()) {
        refused_.push_back(levelId);
        engine::Console::LogError(Where() + ": level " + std::to_string(levelId) + " (" +
                                  levelTemplate.name() + ") cannot be played: " + why + "; it is not built");
    }
    return true;
}

std::string LumoLevelManager::Where() const {
    return gameObject().Path() + " > LumoLevelManager";
}

}  // namespace Assets::KelvoSDK::Scripts
