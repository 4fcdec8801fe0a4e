#pragma once

#include <engine/core/Script.h>

namespace Assets::KelvoSDK::Scripts {
class GamePlayState;
}

// LevelChanger: the hook where switching levels during gameplay can be added. From its creation
// to its destruction it is one of the gameplay state's entry and exit handlers; both handlers do
// nothing yet and `level` is read by nobody, so in the game it changes nothing.
//
// It expects GamePlayState::Instance when it is created; an object woken before the game manager
// made its states tries once more at Start, and reports an error if there is still none.
namespace KelvoStandardUtils::Scripts::Core {

class LevelChanger : public engine::Script<LevelChanger> {
public:
    template <class V>
    void Fields(V& v) {
        v("level", level);
    }

    LevelChanger() = default;
    LevelChanger(const LevelChanger& other)
        : Script(other), level(other.level) {}  // a copy is not hooked yet

    void Awake() override { Hook(); }
    void Start() override;
    void OnDestroy() override;

    void Gameplay_OnEntered() {}
    void Gameplay_OnExited() {}

    int level = 0;

private:
    void Hook();

    Assets::KelvoSDK::Scripts::GamePlayState* _hooked = nullptr;  // the state whose lists hold our handlers
};

}  // namespace KelvoStandardUtils::Scripts::Core
