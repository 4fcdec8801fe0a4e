#include "KelvoSDK/Scripts/Managers/LevelPrebuild.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>

#include <engine/core/ClassMatch.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "Global/Crowd/CrowdManager.h"
#include "KelvoStandardUtils/Scripts/Core/PoolManager.h"

using KelvoStandardUtils::Scripts::Core::PoolManager;

namespace Assets::KelvoSDK::Scripts {

unsigned LevelPrebuild::Begin(int levelId, engine::GameObject& levelTemplate) {
    Drop();
    levelId_ = levelId;
    template_ = &levelTemplate;
    engine::GameObject& holder = engine::GameObject::Create("Next level, prepared");
    holder.SetActive(false);
    holder_ = &holder;
    return number_;
}

bool LevelPrebuild::Step(unsigned number, int most) {
    if (number != number_ || !holder_) return false;
    if (!copied_) {
        CopyLevel();
        return true;
    }
    PoolManager* pool = PoolManager::Instance();
    while (most > 0 && nextCrowd_ < crowds_.size()) {
        Crowd& next = crowds_[nextCrowd_];
        if (!pool || !next.crowd || !next.crowd->prefab || next.left <= 0) {
            ++nextCrowd_;
            continue;
        }
        if (!pool->PrepareCopy<GAME::Scripts::CrowdMember>(*next.crowd->prefab, holder_->transform()))
            next.left = 0;
        --next.left;
        --most;
    }
    return nextCrowd_ < crowds_.size();
}

void LevelPrebuild::CopyLevel() {
    copied_ = true;
    if (!template_) return;
    engine::GameObject& level = engine::Instantiate(*template_, &holder_->transform());
    level_ = &level;
    FindCrowds(level, true);
    SkipWaitingMembers();
}

// The first spawns take the members waiting in the pool (the old level's, still there in the frame
// that replaces it); only the spawns after them need copies.
void LevelPrebuild::SkipWaitingMembers() {
    PoolManager* pool = PoolManager::Instance();
    const auto* waiting =
        pool ? pool->passivePool.TryGetValue(std::type_index(typeid(GAME::Scripts::CrowdMember))) : nullptr;
    int skip = 0;
    if (waiting)
        for (const auto& entry : *waiting)
            skip += entry ? 1 : 0;
    for (Crowd& crowd : crowds_) {
        const int skipped = std::min(skip, crowd.left);
        crowd.left -= skipped;
        skip -= skipped;
    }
}

// In the order the objects wake: an object before its children, its components in their order. A
// switched-off object wakes nothing below it (the level's own switch is turned on when it starts).
void LevelPrebuild::FindCrowds(engine::GameObject& object, bool root) {
    if (!root && !object.activeSelf()) return;
    for (const auto& component : object.components())
        if (auto* crowd = engine::ClassMatch<CrowdManager>::Of(*component))
            crowds_.push_back({crowd, std::clamp(crowd->initialCount, 0, CrowdManager::kMaxCount)});
    for (engine::Transform* child : object.transform().children())
        FindCrowds(child->gameObject(), false);
}

engine::GameObject* LevelPrebuild::Take(int levelId, const engine::GameObject& levelTemplate) {
    engine::GameObject* level = level_.Get();
    if (!level || levelId != levelId_ || template_.Get() != &levelTemplate) {
        Drop();
        return nullptr;
    }
    level_.Reset();
    ++number_;  // nothing more is made for it
    level->transform().SetParent(nullptr, false);
    return level;
}

void LevelPrebuild::Drop() {
    ++number_;
    if (holder_) engine::Destroy(*holder_);
    if (PoolManager* pool = PoolManager::Instance()) pool->DropPrepared();
    holder_.Reset();
    level_.Reset();
    template_.Reset();
    copied_ = false;
    crowds_.clear();
    nextCrowd_ = 0;
    levelId_ = 0;
}

}  // namespace Assets::KelvoSDK::Scripts
