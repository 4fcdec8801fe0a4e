#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

// The World's queues: delayed calls, routines and deferred destruction, plus the hook calls that
// keep the enable/disable bookkeeping in one place.
namespace engine {

struct World::Internals {
    struct PendingInvoke {
        Ref<Behaviour> owner;
        std::string name;
        double due = 0.0;  // scaled game time
        std::uint64_t order = 0;
    };
    struct RunningRoutine {
        Ref<Behaviour> owner;
        bool owned = false;  // stops with its owner
        Routine routine;
        bool running = false;  // inside Resume: stopping it must wait until it suspends
        bool stopped = false;
        RoutineId id = 0;
    };

    explicit Internals(World& w) : world(w) {}

    // Hooks, each guarded: an exception is written to the console and the frame goes on.
    template <class F>
    static void Guarded(F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            Console::LogError(e.what());
        } catch (...) {
            Console::LogError("unknown exception in a game hook");
        }
    }
    void Awake(Behaviour& b);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);

    void AddInvoke(Behaviour& owner, std::string name, float delay);
    void CancelInvokes(const Behaviour& owner, const std::string_view* name);
    bool IsInvoking(const Behaviour& owner, std::string_view name) const;
    void RunDueInvokes();

    RoutineId Start(Routine routine, Ref<Behaviour> owner);
    void StopRoutines(const Behaviour& owner);
    void ResumeRoutines(bool endOfFrame);
    void Resume(RunningRoutine& r);

    World& world;
    std::vector<PendingInvoke> invokes;
    std::uint64_t nextInvokeOrder = 0;
    std::vector<std::unique_ptr<RunningRoutine>> routines;
    RoutineId nextRoutineId = 1;
    std::vector<Ref<GameObject>> pendingObjects;
    std::vector<Ref<Component>> pendingComponents;
};

}  // namespace engine
