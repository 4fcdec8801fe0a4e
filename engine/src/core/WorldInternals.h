#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/HookList.h"
#include "engine/core/Console.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The World's insides, kept out of its public header: the frame steps, the registry of running
// components and its activity bookkeeping, copying and destroying trees, and the queues (delayed
// calls, routines, deferred destruction). The World's own data stays in World.h, read here
// through `world`; GameObject, Transform and Behaviour reach these through World::in_.
namespace engine {

class RefRemapper;

struct World::Internals {
    struct PendingInvoke {
        Ref<Behaviour> owner;
        std::uint32_t name = 0;  // in invokeNames
        double due = 0.0;        // scaled game time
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

    // The hooks the frame calls through step lists (HookList.h): Start once, the others each step.
    enum Hook : unsigned { kStart, kFixedUpdate, kUpdate, kLateUpdate, kHookCount };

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

    // Frame steps, in the order World::Frame runs them (World.h)
    void AdvanceClock();
    void RunStarts();
    void RunFixedSteps();
    void SampleInput();
    void RunUpdates();
    void RunDueCallsAndRoutines();
    void RunAfterUpdate();
    void RunLateUpdates();
    void RunRender();
    void StepSystems(void (FrameSystem::*step)());
    void RunEndOfFrameRoutines();
    void RunPendingDestruction();
    // Frees up to `most` of the destroyed objects still waiting, oldest first.
    void FreeDeparted(std::size_t most);
    void CompactRegistry();  // closes the gaps destroyed components left in the lists
    void StepBehaviours(Hook hook, void (Behaviour::*call)());
    // A behaviour joins the step lists when it is enabled (the Start list until it has started)
    // and leaves them all when it is disabled or unregistered.
    void JoinSteps(Behaviour& b);
    void LeaveSteps(Behaviour& b);

    // Registry of running components and activity
    void Register(Component& component);
    void Unregister(Component& component);
    void RegisterTree(GameObject& root);
    ClassPlaces& PlacesOf(const Component& component);  // its class's entry, made if new
    void AttachComponent(GameObject& object, Component& component);
    // Recomputes activeInHierarchy below `object`; runs Awake/OnEnable or OnDisable where it changed.
    void RefreshActive(GameObject& object);
    // Recomputes the end-of-frame destruction marks below `object` after it changed parent.
    static void RefreshPending(GameObject& object);
    // A list of objects borrowed for one call and given back, keeping its capacity: a pooled crowd
    // wakes hundreds of trees a frame, and a hook inside one may wake another tree, so the lists
    // nest as deep as the calls do.
    struct ScratchObjects {
        explicit ScratchObjects(Internals& in);
        ~ScratchObjects();
        ScratchObjects(const ScratchObjects&) = delete;
        ScratchObjects& operator=(const ScratchObjects&) = delete;
        std::vector<GameObject*> list;

    private:
        Internals& in_;
    };
    void MarkActive(GameObject& object, std::vector<GameObject*>& changed);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);

    // Scenes and objects
    LoadResult StartLoaded(std::unique_ptr<Scene> scene, const std::string& error);
    void AdoptScene(std::unique_ptr<Scene> scene);
    void MoveTree(GameObject& root, Scene& to);
    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    GameObject& InstantiateAt(const GameObject& original, Transform* parent, const Placement* placement);
    GameObject& CloneTree(const GameObject& original, Scene& scene, RefRemapper& remap);
    void DestroyComponentNow(Component& component);
    void CallOnDestroy(Component& component);

    void AddInvoke(Behaviour& owner, std::string_view name, float delay);
    static constexpr std::uint32_t kNoInvokeName = 0xffffffffu;
    std::uint32_t InvokeName(std::string_view name);
    std::uint32_t FindInvokeName(std::string_view name) const;  // kNoInvokeName if never used
    void CancelInvokes(Behaviour& owner, const std::string_view* name);
    bool IsInvoking(const Behaviour& owner, std::string_view name) const;
    void RunDueInvokes();

    RoutineId Start(Routine routine, Ref<Behaviour> owner);
    void StopRoutines(const Behaviour& owner);
    void ResumeRoutines(bool endOfFrame);
    void Resume(RunningRoutine& r);

    World& world;
    HookList hooks[kHookCount];
    std::uint64_t nextRunOrder = 1;
    std::vector<PendingInvoke> invokes;
    std::vector<PendingInvoke> dueScratch;
    std::deque<std::string> invokeNames;  // every name a call was delayed by; a deque keeps them in place
    std::uint64_t nextInvokeOrder = 0;
    std::vector<std::unique_ptr<RunningRoutine>> routines;
    RoutineId nextRoutineId = 1;
    std::vector<Ref<GameObject>> pendingObjects;
    // Destroyed objects whose memory is not yet given back: a level's hundreds of crowd members
    // took a millisecond and more to free in the frame that replaced it. Each frame frees a few.
    static constexpr std::size_t kFreedPerFrame = 32;
    static constexpr std::size_t kMostWaiting = 4096;
    std::vector<std::unique_ptr<GameObject>> departed;
    std::size_t departedFreed = 0;  // the first still waiting
    std::vector<Ref<Component>> pendingComponents;
    std::unordered_map<const std::type_info*, std::size_t> classIndex;  // places in world.classes_
    std::vector<std::size_t> newPlaces;             // CompactRegistry's, kept between frames
    std::vector<std::vector<GameObject*>> scratch;  // ScratchObjects' lists, one per nesting depth
    std::vector<std::pair<const Object*, Object*>> remapPairs;  // RefRemapper's, kept between copies
    std::size_t scratchDepth = 0;
};

}  // namespace engine
