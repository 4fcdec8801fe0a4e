#pragma once

#include <optional>

#include <engine/core/Ref.h>

#include "GAME/Scripts/Run/LevelScore.h"

#include "KelvoStandardUtils/Scripts/Core/Singleton.h"

class CrowdManager;

namespace GAME::Scripts {

// GameController: ties the run to the shell. It finds the player's crowd each time a level is
// built, starts the level scrolling 0.1 s (scaled) after gameplay is entered and stops it 0.1 s
// after gameplay is left, fails the level in the first gameplay frame that finds the player's
// crowd empty, and passes the finish gate's success on to the level manager. The level manager
// acts on the first Fail or Success of a level only.
//
// It also keeps the run's score: each member a whole finish gate absorbs adds that gate's
// multiplier (AddToScore). The first Success of a build scores the level (stars, best kept in the
// settings store) before the level manager is told, so the level-completed panel finds the result.
class GameController : public KelvoStandardUtils::Scripts::Core::Singleton<GameController> {
public:
    GameController();

    void OnEnable() override;
    void OnDisable() override;

    void On_LevelInitialized();
    void Gameplay_OnEntered();
    void Gameplay_OnExited();
    void Gameplay_OnExecuted();
    void EnterProcess();
    void ExitProcess();
    void UpdateProcess();
    void Fail();
    void Success();
    // The first crowd of type Player in enumeration order; none is an invalid-operation error
    // (std::logic_error) and `player` keeps its old value.
    void FindPlayer();
    void InitializedProcess();

    void AddToScore(float multiplier);
    double score() const { return _score; }
    // The last won level's result; empty until a level is won, and again once a new level is built.
    const std::optional<LevelScore::Result>& lastResult() const { return _lastResult; }

    engine::Ref<CrowdManager> player;

private:
    void RegisterInvokables();
    void RecordResult();

    double _score = 0.0;
    std::optional<LevelScore::Result> _lastResult;
};

}  // namespace GAME::Scripts
