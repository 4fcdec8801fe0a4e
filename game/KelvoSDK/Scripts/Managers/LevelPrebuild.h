#pragma once

#include <cstddef>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>

class CrowdManager;

namespace Assets::KelvoSDK::Scripts {

// LevelPrebuild: the level a player is likely to play next, copied ahead while the result screen
// shows, so the frame that starts it only wakes what is already made. The copy and its crowds'
// first members are made inactive under a holder object at the scene's root: the level in one
// step, then the members a few dozen a step (as many as the members waiting in the pool, which
// the first spawns take, leave to copy). Everything is made in the order a level copied on the
// spot makes it (the level, then each crowd's first members, crowds in the order they wake), and
// nothing wakes before the level is taken, so the crowds, their random draws and every contact
// come out as they would from a copy made in the frame the level starts.
class LevelPrebuild {
public:
    // Forgets what was prepared and starts on `levelTemplate` as level `levelId`. Returns the
    // preparation's number, which Step asks for.
    unsigned Begin(int levelId, engine::GameObject& levelTemplate);
    // The next step of preparation `number`: the level's copy first, then up to `most` members;
    // false once everything is made, or when that preparation was taken or dropped.
    bool Step(unsigned number, int most);
    // The prepared copy of level `levelId` made from `levelTemplate`, moved to the root, where it
    // wakes (its crowds taking the members made for them); null, with everything prepared
    // dropped, when what was prepared is something else.
    engine::GameObject* Take(int levelId, const engine::GameObject& levelTemplate);
    void Drop();  // the copies not taken are destroyed

private:
    struct Crowd {
        engine::Ref<CrowdManager> crowd;
        int left = 0;  // members still to copy
    };
    void CopyLevel();
    void FindCrowds(engine::GameObject& object, bool root);
    void SkipWaitingMembers();

    int levelId_ = 0;
    engine::Ref<engine::GameObject> template_;
    engine::Ref<engine::GameObject> holder_;  // inactive; the level and the members below it
    engine::Ref<engine::GameObject> level_;
    bool copied_ = false;
    std::vector<Crowd> crowds_;  // in the order they wake
    std::size_t nextCrowd_ = 0;
    unsigned number_ = 0;
};

}  // namespace Assets::KelvoSDK::Scripts
