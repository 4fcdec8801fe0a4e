/*
 * Keeps a crowd's member list in step with the size asked for and gives the members places in
 * rings. Spawn and Kill move members between the pool and memberList and stamp lastPullTime.
 * PullProcess watches that stamp and the count, and hands out new destinations once changes have
 * paused for PullDelay. The list index ties it together: it picks a member's ring slot, and
 * removals at a gate start from the back.
 */
#include "Global/Crowd/CrowdManager.h"

#include <algorithm>
#include <string>

#include <engine/core/Console.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include "Global/Crowd/CrowdMemberParticle.h"
#include "KelvoStandardUtils/Scripts/Core/PoolManager.h"
#include "KelvoStandardUtils/Scripts/Core/Utils.h"
#include "Tools/GameSounds.h"

using GAME::Scripts::CrowdMember;
using KelvoStandardUtils::Scripts::Core::PoolManager;
using KelvoStandardUtils::Scripts::Core::Utils;

// Returns the first problem found as text, or an empty string when the fields are usable.
std::string CrowdManager::CheckFields() const {
    if (type != PlayerType::Player && type != PlayerType::Enemy)
        return "type: " + std::to_string(static_cast<int>(type)) + " is not a side (0 player, 1 enemy)";
    if (initialCount < 0 || initialCount > kMaxCount)
        return "initialCount: " + std::to_string(initialCount) + " is outside 0 to " +
               std::to_string(kMaxCount) + ", the most a crowd holds";
    return "";
}

void CrowdManager::SpawnInitial() {
    Spawn(initialCount);
}

void CrowdManager::Spawn() {
    PoolManager* pool = PoolManager::Instance();
    if (!pool) {
        engine::Console::LogError(gameObject().Path() + " > CrowdManager.Spawn: no PoolManager in the scene");
        return;
    }
    if (!HasTemplate(prefab, "prefab")) return;
    CrowdMember* member = pool->Instantiate<CrowdMember>(*prefab);
    if (!member) return;
    // The member becomes a child of the crowd, so the slot set below is in the crowd's local
    // space.
    member->transform().SetParent(&transform(), true);
    member->owner = this;
    member->SetPlayerType(type);
    // A new member stands on its own ring slot (with the layout's scatter, flat on the ground)
    // and stays there: dropped all together at the centre, a gate's hundreds would touch each
    // other and whatever stands near the crowd until the layout spread them out.
    const glm::vec3 scatter = Utils::RandomNormalizedVector(true, true, true);
    // Dropping the height shortens the vector, so it is scaled back to unit length before
    // circularRandomization applies. A vector that pointed straight up has no flat part, and the
    // length test avoids dividing by zero.
    const glm::vec3 flat(scatter.x, 0.0f, scatter.z);
    const float length = glm::length(flat);
    // Count() is read before the member joins the list, so it equals the index the member is about
    // to get.
    const glm::vec3 slot = Utils::CalculateCircularPositionWithIndex(Count(), circularInterval) +
                           (length > 0.0f ? flat / length * circularRandomization : glm::vec3(0.0f));
    member->transform().SetLocalPosition(slot);
    member->destinationPos = slot;
    memberList.emplace_back(member);
    lastPullTime = engine::Time::time();
}

void CrowdManager::Spawn(int count) {
    // Only the free room is filled: with five places left, asking for 20 spawns five. A full crowd
    // or a negative count makes the loop run zero times.
    count = std::min(count, kMaxCount - Count());
    for (int i = 0; i < count; ++i)
        Spawn();
}

void CrowdManager::UpdateCount(int newValue) {
    const int diff = newValue - Count();
    if (diff > 0) {
        // lastIncrement still records the change asked for, as it does below zero.
        if (newValue > kMaxCount) SayCapped(newValue);
        Spawn(std::min(newValue, kMaxCount) - Count());
    } else {
        for (int i = 0; i < -diff; ++i) {
            // Members go from the back of the list, hundreds at a gate: the next to go are warmed.
            engine::PrefetchAhead([this](std::size_t d) -> const engine::Component* {
                return d < memberList.size() ? memberList[memberList.size() - 1 - d].Get() : nullptr;
            });
            // A target below zero asks for more removals than there are members. From 10 members,
            // UpdateCount(-5) loops 15 times, kills 10 and then does nothing, while lastIncrement
            // becomes -15.
            if (Count() > 0) Kill(Count() - 1);
        }
    }
    lastIncrement = diff;
}

void CrowdManager::Kill(CrowdMember& member) {
    // Returning at once matters, because the indexed Kill erases from the list this loop is
    // walking.
    for (std::size_t i = 0; i < memberList.size(); ++i)
        if (memberList[i] == &member) return Kill(static_cast<int>(i));
}

void CrowdManager::Kill(int memberIndex) {
    if (memberList.empty()) {
        engine::Console::LogWarning("There is no member in crowd");
        return;
    }
    // A true modulo: a negative index still names a member instead of reading outside the list.
    const int count = Count();
    // With five members, -1 becomes 4 and 7 becomes 2.
    const int i = ((memberIndex % count) + count) % count;
    // Played before the erase, since the effect looks the member up by index and takes its
    // position.
    PlayParticle(i);
    glyph::GameSounds::Play(glyph::GameSounds::kMemberPop);
    // This is a copy of the list's reference, because the erase below removes the entry itself.
    // Members behind it move down one index and get their new slots at the next layout.
    const engine::Ref<CrowdMember> member = memberList[static_cast<std::size_t>(i)];
    memberList.erase(memberList.begin() + i);
    if (member) {
        if (PoolManager* pool = PoolManager::Instance()) pool->Destroy<CrowdMember>(*member);
    }
    lastPullTime = engine::Time::time();
}

void CrowdManager::PullCrowd() {
    // Moves nobody by itself; it only restarts the wait that PullProcess measures.
    lastPullTime = engine::Time::time();
}

void CrowdManager::PlayParticle(int memberIndex) {
    const engine::Ref<CrowdMember>& member = memberList[static_cast<std::size_t>(memberIndex)];
    PoolManager* pool = PoolManager::Instance();
    if (!member || !pool || !HasTemplate(particlePrefab, "particlePrefab")) return;
    CrowdMemberParticle* particle = pool->Instantiate<CrowdMemberParticle>(*particlePrefab);
    if (!particle) return;
    particle->transform().SetPosition(member->transform().position());
    particle->Play(type);
}

void CrowdManager::PullProcess() {
    // A crowd the same size as at its last layout keeps its destinations.
    if (lastCount == Count()) return;
    if (engine::Time::time() - lastPullTime < PullDelay()) return;
    // Updated only after the wait has passed, because PullDelay compares Count with lastCount to
    // tell growth from shrinking. Going from 10 to 8 waits 0.5 s; setting lastCount to 8 early
    // would cut that to 0.01 s.
    lastCount = Count();
    for (std::size_t i = 0; i < memberList.size(); ++i) {
        if (!memberList[i]) continue;
        memberList[i]->destinationPos =
            Utils::CalculateCircularPositionWithIndex(static_cast<int>(i), circularInterval) +
            Utils::RandomNormalizedVector(true, false, true) * circularRandomization;
    }
}

void CrowdManager::SayCapped(int asked) const {
    // The flag is shared by all crowds, so the first one to hit the limit silences the warning for
    // the rest.
    static bool said = false;
    if (said) return;
    said = true;
    engine::Console::LogWarning(gameObject().Path() + " > CrowdManager: a crowd of " + std::to_string(asked) +
                                " was asked for; a crowd holds at most " + std::to_string(kMaxCount) +
                                ", so the rest are not made (said once a run)");
}

bool CrowdManager::HasTemplate(const engine::Ref<engine::GameObject>& tmpl, const char* field) const {
    if (tmpl) return true;
    engine::Console::LogError(gameObject().Path() + " > CrowdManager." + field +
                              ": not set; nothing spawned");
    return false;
}
