#pragma once

#include <engine/core/Ref.h>

#include "KelvoStandardUtils/Scripts/Core/Singleton.h"

class CrowdManager;

namespace GAME::Scripts {

// GameController: ties the run to the shell. It finds the player's crowd each time a level is
// built, starts the level scrolling 0.1 s (scaled) after gameplay is entered and stops it 0.1 s
// after gameplay is left, fails the level in the first gameplay frame that finds the player's
// crowd empty, and passes the finish gate's success on to the level manager. The level manager
// acts on the first Fail or Success of a level only.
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

    engine::Ref<CrowdManager> player;

private:
    void RegisterInvokables();

    bool levelWithoutPlayer_ = false;  // the last level built had no player crowd
};

}  // namespace GAME::Scripts
