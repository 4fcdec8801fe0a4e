#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ClassMatch.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

// World: the running game — its scenes, the frame clock, the frame loop and everything the loop
// steps. There is one current World per process (tests make a fresh one per test); the static
// helpers below (Find, Instantiate, Destroy, Time) act on it.
//
// One Frame(), in this order (the game's timing rules depend on it):
//   1. the clock advances: deltaTime = elapsed real time (capped at 1/3 s) x timeScale
//   2. Start of components not yet started
//   3. fixed steps while the scaled accumulator holds fixedDeltaTime: FixedUpdate of every
//      behaviour, then each system's FixedStep (physics); none while timeScale is 0
//   4. input for the frame is sampled (InputSource)
//   5. Update of every behaviour
//   6. delayed calls that are due (Invoke), then routines waiting for the next frame, for seconds
//      or for a predicate
//   7. each system's AfterUpdate (tweens, animators, particles)
//   8. LateUpdate of every behaviour
//   9. each system's Render (cameras)
//  10. routines waiting for the end of the frame
//  11. deferred destruction
// An exception escaping a hook, a delayed call or a routine is written to the console as an error;
// the frame goes on with the next one.
//
// Steps 2, 3, 5 and 8 walk lists of the behaviours that are enabled, active and have that hook
// (the first call that reaches Behaviour's empty default takes a behaviour off that list), so
// objects waiting in a pool and components without an Update cost the frame nothing.
namespace engine {

class AssetStore;
class InputSource;
class SettingsStore;

// The outcome of loading a data file: ok, or one line naming file, object, component and field.
struct LoadResult {
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

class World {
public:
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<RealClock>());
    ~World();  // destroys every object (OnDisable/OnDestroy run) and stops being current
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();  // asserts that a World exists
    static bool HasCurrent();

    // Frames
    // Runs one whole frame, steps 1-11 above, and returns when deferred destruction is done.
    // Outside Frame() (between frames, in tests) Destroy acts at once and inFrame() is false.
    void Frame();
    void Frames(int count) {  // count frames in a row; none when count <= 0
        for (int i = 0; i < count; ++i)
            Frame();
    }
    std::uint64_t frameCount() const { return frame_; }  // frames begun; the first frame is 1
    bool inFrame() const { return inFrame_; }
    Clock& clock() { return *clock_; }

    // Scenes. LoadScene reads an asset path ("scenes/Game.scene.json"); on success the old loaded
    // scene is destroyed (its hooks run) and the new one starts; on failure nothing changes and the
    // error is returned and written to the console.
    LoadResult LoadScene(std::string_view assetPath);
    LoadResult LoadSceneFromText(std::string_view text, std::string_view fileName);
    Scene& loadedScene() { return *loaded_; }
    Scene& persistentScene() { return *persistent_; }
    // Moves a root object (and its children) to the persistent scene, which survives scene loads.
    void KeepAcrossScenes(GameObject& object);

    // Objects
    // Instantiate deep-copies `original` and its children (a template or a live object):
    //  - the copy's root is named after the original plus "(Clone)"; its children keep their names;
    //  - it joins the scene of `parent`, or the loaded scene when there is no parent (also when the
    //    original is persistent or a template);
    //  - every Ref field and listener target that pointed into the original tree points at the
    //    matching copy; Refs to anything outside the tree stay as they were;
    //  - with a parent, the copy keeps its local placement under it; position and rotation, when
    //    given, are set in world space after parenting;
    //  - when the scene is running, the whole copy is wired first, then Awake (and OnEnable where
    //    enabled) has run on every component of its objects active in the hierarchy, parents before
    //    children, before it returns; Start comes at the start of the next frame.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    void Destroy(GameObject& object);    // at the end of this frame (now, outside a frame)
    void Destroy(Component& component);  // likewise; a Transform cannot be destroyed alone (console error)
    // Destroys the object and its children now, even inside a frame: OnDisable (where enabled) and
    // then OnDestroy (where awoken) of the whole tree first, while every object still exists; then
    // the objects are deleted and every Ref to them reads empty before it returns.
    void DestroyImmediate(GameObject& object);

    // Live components (on objects active in the hierarchy unless includeInactive), creation order,
    // loaded scene and persistent objects together. A component or object whose destruction is
    // pending (Destroy during this frame, its own or an ancestor's) is already left out: a level
    // rebuilt within one frame finds only the new level's objects.
    template <class T>
    T* Find(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    template <class T>
    int Count(bool includeInactive = false) const;

    // Time (see Time.h)
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Routines not tied to one behaviour (owner empty: runs until it ends).
    RoutineId StartRoutine(Routine routine, Ref<Behaviour> owner = {});
    void StopRoutine(RoutineId id);  // an ended or unknown id is ignored

    // Services the loop and the game reach through the World. The World owns its clock and its
    // asset store and shares its systems with whoever added them; the settings store and the input
    // source stay their caller's, who keeps them alive while set (SetInputSource(nullptr) detaches).
    void SetSettings(SettingsStore* settings) { settings_ = settings; }
    SettingsStore& settings();                                 // asserts that one was set
    bool hasSettings() const { return settings_ != nullptr; }  // tools replaying letters keep none
    AssetStore& assets() { return *assets_; }
    void SetInputSource(InputSource* source) { input_ = source; }
    // Systems are stepped in the order they were added (physics before rendering).
    void AddSystem(std::shared_ptr<FrameSystem> system) { systems_.push_back(std::move(system)); }
    // The first system added that is a T (or derives from it), or nullptr; still owned by the World.
    template <class T>
    T* GetSystem() const;

    // Called for every scene loaded from data after all its fields are set and before its first
    // Awake: the place for run options that must hold from the scene's first moment (debug switches).
    void SetSceneReadyHook(std::function<void(Scene&)> hook) { sceneReady_ = std::move(hook); }

    // Application-start hooks: run once by RunStartHooks, before the first scene is loaded.
    static void AddStartHook(std::function<void()> hook);
    void RunStartHooks();

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class Time;
    // The queues, the registry bookkeeping and the frame steps (engine/src/core/WorldInternals.h).
    struct Internals;
    friend struct Internals;

    // What Find, FindAll and Count see: live, not pending destruction, active unless asked.
    static bool IsFindable(const Component& c, bool includeInactive) {
        const GameObject& o = c.gameObject();
        return !c.destroyPending_ && !o.destroyPending_ && (includeInactive || o.activeInHierarchy());
    }

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Internals> in_;
    std::unique_ptr<Scene> loaded_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<AssetStore> assets_;
    std::vector<Component*> components_;  // running components in creation order; null = removed
    // The same components by concrete class: each class's places in components_, in creation
    // order (a place emptied since reads null there). Find reads only the classes that are Ts, so
    // the thousands of a pool's sleeping members cost a search for something else nothing.
    struct ClassPlaces {
        const std::type_info* type;
        std::vector<std::size_t> places;
    };
    std::vector<ClassPlaces> classes_;
    bool registryHoles_ = false;  // a component was removed since the last compaction
    std::vector<std::shared_ptr<FrameSystem>> systems_;
    std::function<void(Scene&)> sceneReady_;
    SettingsStore* settings_ = nullptr;
    InputSource* input_ = nullptr;
    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
    bool inFixedStep_ = false;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    double startReal_ = 0.0;
    double lastReal_ = 0.0;
    double time_ = 0.0;  // scaled
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double accumulator_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
};

// The current World's operations, spelled as the game calls them.
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline GameObject& Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject& object) {
    World::Current().Destroy(object);
}
inline void Destroy(Component& component) {
    World::Current().Destroy(component);
}
inline void KeepAcrossScenes(GameObject& object) {
    World::Current().KeepAcrossScenes(object);
}
template <class T>
T* Find(bool includeInactive = false) {
    return World::Current().Find<T>(includeInactive);
}
template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
    return World::Current().FindAll<T>(includeInactive);
}
template <class T>
int Count(bool includeInactive = false) {
    return World::Current().Count<T>(includeInactive);
}

template <class T>
T* World::Find(bool includeInactive) const {
    T* first = nullptr;
    std::size_t firstPlace = components_.size();
    for (const ClassPlaces& k : classes_) {
        for (std::size_t place : k.places) {
            if (place >= firstPlace) break;
            Component* c = components_[place];
            if (!c) continue;
            if (!ClassMatch<T>::Is(*k.type, *c)) break;  // a class that is no T
            if (!IsFindable(*c, includeInactive)) continue;
            first = ClassMatch<T>::Cast(*c);
            firstPlace = place;
        }
    }
    return first;
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
    std::vector<std::pair<std::size_t, T*>> hits;
    int classesHit = 0;
    for (const ClassPlaces& k : classes_) {
        bool isT = false;
        for (std::size_t place : k.places) {
            Component* c = components_[place];
            if (!c) continue;
            if (!isT && !ClassMatch<T>::Is(*k.type, *c)) break;  // a class that is no T
            isT = true;
            if (IsFindable(*c, includeInactive)) hits.emplace_back(place, ClassMatch<T>::Cast(*c));
        }
        classesHit += isT;
    }
    // Several classes are Ts: their components are put back in creation order.
    if (classesHit > 1)
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T*> found;
    found.reserve(hits.size());
    for (const auto& hit : hits)
        found.push_back(hit.second);
    return found;
}

template <class T>
int World::Count(bool includeInactive) const {
    return static_cast<int>(FindAll<T>(includeInactive).size());
}

template <class T>
T* World::GetSystem() const {
    for (const auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

}  // namespace engine
