#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/Script.h>
#include <engine/core/World.h>
#include <engine/data/ComponentRegistry.h>

// A World on a manual clock: each Step() is one frame of exactly `seconds` real time.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : world_(MakeWorld()) {}

    void Step(double seconds = 1.0 / 60.0) {
        clock_->Advance(seconds);
        world_->Frame();
    }
    void Steps(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            Step(seconds);
    }
    engine::World& world() { return *world_; }
    void EndWorld() { world_.reset(); }

    // Hook journal of the Recorders; it outlives the World, whose end still runs OnDisable/OnDestroy.
    std::vector<std::string> journal;

private:
    std::unique_ptr<engine::World> MakeWorld() {
        auto clock = std::make_unique<engine::ManualClock>();
        clock_ = clock.get();
        return std::make_unique<engine::World>(std::move(clock));
    }

    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::World> world_;
};

// Writes every hook it receives, with its name, into one shared journal.
class Recorder : public engine::Script<Recorder> {
public:
    Recorder() = default;
    explicit Recorder(std::vector<std::string>* journal, std::string label = "R")
        : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) {
        if (journal_) journal_->push_back(label_ + "." + what);
    }

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
};
