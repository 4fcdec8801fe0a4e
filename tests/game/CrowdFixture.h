#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/World.h>
#include <engine/data/AssetStore.h>
#include <nlohmann/json.hpp>

#include "GAME/Scripts/Crowd/CrowdMember.h"
#include "GameStart.h"
#include "Global/Crowd/CrowdManager.h"
#include "Global/Crowd/CrowdMemberAnimController.h"
#include "Global/Scene/MoveZ.h"
#include "KelvoStandardUtils/Scripts/Core/PoolManager.h"

using GAME::Scripts::CrowdMember;
using KelvoStandardUtils::Scripts::Core::PoolManager;

// A World on a manual clock with the shipped assets, a pool and a still scroller. Step() is one
// frame of exactly one physics step (0.02 s), so timings read in steps.
class CrowdTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    CrowdTest() {
        engine::Console::SetTerminalEnabled(false);
        auto clock = std::make_unique<engine::ManualClock>();
        clock_ = clock.get();
        world_ = std::make_unique<engine::World>(std::move(clock));
        StartGame(*world_, engine::EngineSystems::Headless, 1);
        const nlohmann::json scene = {
            {"name", "Crowds"},
            {"objects",
             {{{"name", "Pool"}, {"components", {{{"class", "PoolManager"}}}}},
              {{"name", "MoveZ"}, {"components", {{{"class", "MoveZ"}, {"fields", {{"isMove", false}}}}}}}}}};
        const engine::LoadResult loaded = world_->LoadSceneFromText(scene.dump(), "Crowds.scene.json");
        EXPECT_TRUE(loaded) << loaded.error;
    }
    ~CrowdTest() override {
        world_.reset();
        engine::Console::SetTerminalEnabled(true);
    }

    void Step(double seconds = kStep) {
        clock_->Advance(seconds);
        world_->Frame();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Step();
    }
    void Seconds(double seconds) { Steps(static_cast<int>(seconds / kStep + 0.5)); }

    engine::GameObject& Template(const std::string& path) {
        std::string error;
        engine::GameObject* loaded = world_->assets().LoadTemplate(path, &error);
        EXPECT_NE(loaded, nullptr) << error;
        return *loaded;
    }
    engine::GameObject& MemberTemplate() { return Template("templates/CrowdMember.json"); }

    // A crowd root at `position`, made the way a level file makes one (fields set before Awake).
    CrowdManager& MakeCrowd(PlayerType side, int count, glm::vec3 position = glm::vec3(0.0f)) {
        engine::GameObject& object = engine::GameObject::Create(PlayerTypeName(side) + "Crowd");
        object.SetActive(false);
        object.transform().SetPosition(position);
        auto& crowd = object.AddComponent<CrowdManager>();
        crowd.type = side;
        crowd.initialCount = count;
        crowd.prefab = &MemberTemplate();
        crowd.particlePrefab = &Template("templates/CrowdMemberParticle.json");
        object.SetActive(true);
        return crowd;
    }

    // The animation driver of one side's model on a member: the member template carries a model
    // (animator, driver, parts in its pose renderer) per side on the member's one object.
    static CrowdMemberAnimController& DriverOf(CrowdMember& member, PlayerType side) {
        for (CrowdMemberAnimController* driver :
             member.gameObject().GetComponents<CrowdMemberAnimController>())
            if (driver->playerType == side) return *driver;
        throw std::logic_error("the member template has no driver for " + PlayerTypeName(side));
    }
    // Whether that side's model shows: its animator, which the pose renderer draws, and its driver.
    static bool Shows(CrowdMember& member, PlayerType side) {
        const CrowdMemberAnimController& driver = DriverOf(member, side);
        return driver.enabled() && driver._animator && driver._animator->enabled();
    }

    PoolManager& pool() { return *PoolManager::Instance(); }
    engine::World& world() { return *world_; }

    engine::ConsoleCapture console;

private:
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::World> world_;
};
