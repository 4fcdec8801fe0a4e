#pragma once

#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/core/World.h>

#include "ClassTable.h"

namespace Assets::KelvoSDK::Scripts {
class LumoDebugManager;
}

// Where the singleton messages go. They live in LumoSingletonManager.cpp, which can see the debug
// manager; this header cannot, because the debug manager is itself a LumoSingletonManager.
namespace LumoSingletonMessages {
// Through the debug manager's own Instance, category SingletonManager; skipped when it is gone.
void Write(const std::string& message);
// The debug manager cannot report its own destruction through itself: this writes the message as a
// plain console warning, once per program run.
void WriteDebugManagerGone(const std::string& message);
void ResetForNewWorld();  // the once-only warning may be written again
}  // namespace LumoSingletonMessages

// LumoSingletonManager<T>: the base of the shell's managers (debug log, event manager, level
// manager, ...). Instance() finds the one T in the scene on first use and remembers it; when none
// exists it creates one on a new object that survives scene loads. Every step is reported in the
// debug log's SingletonManager category.
//
// Once any T is destroyed (scene unload, end of the game, an explicit Destroy) the class counts as
// quitting: every later Instance() writes a warning and returns null, for the rest of the run. A
// derived class that overrides OnDestroy calls LumoSingletonManager<T>::OnDestroy() too.
//
// For T = LumoDebugManager the quitting warning cannot go through the debug manager itself;
// Instance() then returns null and the warning is written once as a plain console warning.
//
// The state is per T and program-wide, so it outlives a World: ResetForNewWorld() forgets it for a
// program that starts another World (each test does).
template <class T>
class LumoSingletonManager : public engine::Script<T> {
public:
    static T* Instance();

    void OnDestroy() override { applicationIsQuitting() = true; }

    static void ResetForNewWorld() {
        _instance().Reset();
        applicationIsQuitting() = false;
    }

protected:
    LumoSingletonManager() = default;
    LumoSingletonManager(const LumoSingletonManager&) = default;

private:
    static constexpr bool kIsDebugManager = std::is_same_v<T, Assets::KelvoSDK::Scripts::LumoDebugManager>;

    static T* FindOrCreate();
    static T& CreateKeptAcrossScenes(const std::string& fullName);

    static engine::Ref<T>& _instance() {
        static engine::Ref<T> instance;
        return instance;
    }
    // Re-entrant: writing a message goes through the debug manager's Instance, which for
    // T = LumoDebugManager takes this same lock again.
    static std::recursive_mutex& _lock() {
        static std::recursive_mutex lock;
        return lock;
    }
    static bool& applicationIsQuitting() {
        static bool quitting = false;
        return quitting;
    }
};

template <class T>
T* LumoSingletonManager<T>::Instance() {
    if (applicationIsQuitting()) {
        const std::string message =
            "[Singleton] Instance '" + FullTypeName(typeid(T)) +
            "' already destroyed on application quit. Won't create again - returning null.";
        if constexpr (kIsDebugManager)
            LumoSingletonMessages::WriteDebugManagerGone(message);
        else
            LumoSingletonMessages::Write(message);
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(_lock());
    if (!_instance()) return FindOrCreate();
    return _instance().Get();
}

template <class T>
T* LumoSingletonManager<T>::FindOrCreate() {
    _instance() = engine::Find<T>();
    const std::string fullName = FullTypeName(typeid(T));
    if (engine::Count<T>() > 1) {
        LumoSingletonMessages::Write(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the "
            "scene might fix it.");
    } else if (!_instance()) {
        T& created = CreateKeptAcrossScenes(fullName);
        LumoSingletonMessages::Write("[Singleton] An instance of " + fullName +
                                     " is needed in the scene, so '" + created.gameObject().name() +
                                     "' was created with KeepAcrossScenes.");
    } else {
        LumoSingletonMessages::Write("[Singleton] Using instance already created: " +
                                     _instance()->gameObject().name());
    }
    return _instance().Get();
}

template <class T>
T& LumoSingletonManager<T>::CreateKeptAcrossScenes(const std::string& fullName) {
    // Built inactive and remembered before it wakes, so an Awake that reaches for Instance()
    // finds this component instead of creating a second one.
    engine::GameObject& object = engine::GameObject::Create("(singleton) " + fullName);
    object.SetActive(false);
    T& created = object.AddComponent<T>();
    _instance() = &created;
    engine::KeepAcrossScenes(object);
    object.SetActive(true);
    return created;
}
