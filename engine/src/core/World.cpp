#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "core/RefRemapper.h"
#include "core/WorldInternals.h"
#include "data/SceneLoader.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetStore.h"
#include "engine/input/InputSource.h"

namespace engine {
namespace {

World* current = nullptr;

std::vector<std::function<void()>>& startHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Fixed steps are counted in doubles; this keeps 0.02 x 50 from falling just short of 1 s.
constexpr double kFixedEpsilon = 1e-9;

template <class F>
void ForEachInTree(GameObject& root, F&& f) {
    f(root);
    const std::vector<Transform*> children = root.transform().children();
    for (Transform* child : children)
        ForEachInTree(child->gameObject(), f);
}

}  // namespace

World::World(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      in_(std::make_unique<Internals>(*this)),
      loaded_(std::make_unique<Scene>("Untitled", Scene::Kind::Running)),
      persistent_(std::make_unique<Scene>("KeepAcrossScenes", Scene::Kind::Running)),
      assets_(std::make_unique<AssetStore>()) {
    assert(!current && "only one World at a time");
    current = this;
    startReal_ = lastReal_ = clock_->Now();
}

World::~World() {
    // Scene objects go first, so their OnDisable/OnDestroy still see a complete World.
    for (Scene* scene : {loaded_.get(), persistent_.get()}) {
        for (GameObject* root : scene->rootObjects())
            DestroyImmediate(*root);
    }
    in_->FreeDeparted(in_->departed.size());
    in_->routines.clear();
    in_->invokes.clear();
    systems_.clear();
    loaded_.reset();
    persistent_.reset();
    assets_.reset();
    current = nullptr;
}

World& World::Current() {
    assert(current && "no World is running");
    return *current;
}

bool World::HasCurrent() {
    return current != nullptr;
}

void World::AddStartHook(std::function<void()> hook) {
    startHooks().push_back(std::move(hook));
}

void World::RunStartHooks() {
    for (const auto& hook : startHooks())
        Internals::Guarded(hook);
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::Frame() {
    inFrame_ = true;
    ++frame_;
    in_->AdvanceClock();
    in_->RunStarts();
    in_->RunFixedSteps();
    in_->SampleInput();
    in_->RunUpdates();
    in_->RunDueCallsAndRoutines();
    in_->RunAfterUpdate();
    in_->RunLateUpdates();
    in_->RunRender();
    in_->RunEndOfFrameRoutines();
    in_->RunPendingDestruction();
    inFrame_ = false;
}

void World::Internals::AdvanceClock() {
    const double now = world.clock_->Now();
    const double elapsed = std::min(std::max(now - world.lastReal_, 0.0), Time::kMaxFrameSeconds);
    world.lastReal_ = now;
    world.unscaledDeltaTime_ = static_cast<float>(elapsed);
    world.unscaledTime_ += elapsed;
    const double scaled = elapsed * world.timeScale_;
    world.deltaTime_ = static_cast<float>(scaled);
    world.time_ += scaled;
    world.accumulator_ += scaled;
}

void World::Internals::RunStarts() {
    // Behaviours made during the pass wait for the next frame. A started behaviour joins the
    // update lists before its Start runs, so a Start that disables it takes it off them again.
    hooks[kStart].Walk(nextRunOrder, [this](Behaviour& b) {
        hooks[kStart].Remove(b.runOrder_, b.hookPlaces_[kStart]);
        if (b.started_ || !b.awoken_ || !b.enabled_ || !b.gameObject().activeInHierarchy()) return;
        b.started_ = true;
        JoinSteps(b);
        Guarded([&b] { b.Start(); });
    });
}

void World::Internals::RunFixedSteps() {
    while (world.timeScale_ > 0.0f && world.accumulator_ + kFixedEpsilon >= world.fixedDeltaTime_) {
        world.accumulator_ -= world.fixedDeltaTime_;
        world.fixedTime_ += world.fixedDeltaTime_;
        world.inFixedStep_ = true;
        StepBehaviours(kFixedUpdate, &Behaviour::FixedUpdate);
        StepSystems(&FrameSystem::FixedStep);
        world.inFixedStep_ = false;
    }
    // A long pause must not leave a backlog of steps behind it.
    if (world.timeScale_ == 0.0f) world.accumulator_ = 0.0;
}

void World::Internals::SampleInput() {
    if (world.input_) Guarded([this] { world.input_->Sample(world.frame_); });
}

void World::Internals::RunUpdates() {
    StepBehaviours(kUpdate, &Behaviour::Update);
}

void World::Internals::RunDueCallsAndRoutines() {
    RunDueInvokes();
    ResumeRoutines(false);
}

void World::Internals::RunAfterUpdate() {
    StepSystems(&FrameSystem::AfterUpdate);
}

void World::Internals::RunLateUpdates() {
    StepBehaviours(kLateUpdate, &Behaviour::LateUpdate);
}

void World::Internals::RunRender() {
    StepSystems(&FrameSystem::Render);
}

void World::Internals::StepSystems(void (FrameSystem::*step)()) {
    // A hook inside a step may install a system (the first tween installs the animation system):
    // it joins from the next pass, and the list may grow under this loop.
    const std::size_t n = world.systems_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::shared_ptr<FrameSystem> system = world.systems_[i];
        Guarded([&] { (system.get()->*step)(); });
    }
}

void World::Internals::RunEndOfFrameRoutines() {
    ResumeRoutines(true);
}

void World::Internals::RunPendingDestruction() {
    // A few a frame, more when a game destroys faster than that: the waiting never grows past
    // kMostWaiting.
    const std::size_t waiting = departed.size() - departedFreed;
    FreeDeparted(std::max(kFreedPerFrame, waiting > kMostWaiting ? waiting - kMostWaiting : 0));
    // Destroying may request more destruction (OnDestroy hooks); run until nothing is left.
    while (!pendingObjects.empty() || !pendingComponents.empty()) {
        auto components = std::move(pendingComponents);
        pendingComponents.clear();
        for (const auto& c : components)
            if (c) DestroyComponentNow(*c);
        auto objects = std::move(pendingObjects);
        pendingObjects.clear();
        for (const auto& o : objects)
            if (o) world.DestroyImmediate(*o);
    }
    if (world.registryHoles_) CompactRegistry();
}

void World::Internals::CompactRegistry() {
    // Each place's new place once the gaps close; the class lists move along with them, so a
    // frame that destroyed one object does not sort tens of thousands of components again.
    constexpr std::size_t kGone = static_cast<std::size_t>(-1);
    std::vector<Component*>& all = world.components_;
    newPlaces.resize(all.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        newPlaces[i] = all[i] ? next : kGone;
        if (!all[i]) continue;
        if (next != i) {
            all[next] = all[i];
            all[next]->registryIndex_ = next;
        }
        ++next;
    }
    all.resize(next);
    for (ClassPlaces& k : world.classes_) {
        std::size_t kept = 0;
        for (std::size_t place : k.places)
            if (newPlaces[place] != kGone) k.places[kept++] = newPlaces[place];
        k.places.resize(kept);
    }
    world.registryHoles_ = false;
}

void World::Internals::StepBehaviours(Hook hook, void (Behaviour::*call)()) {
    // Behaviours added during the pass wait for the next frame (their Start comes first). Nothing
    // may touch b after its hook: the hook may have destroyed it. Whether its object is active is
    // read from the behaviour itself: OnEnable has run and OnDisable not yet, which a deactivation
    // settles before any step goes on, so the step never waits for the object's memory as well.
    // Ahead of the walk: first the behaviour's own lines, then, once those are in, the first line
    // of its object's transform (its local placement), which nearly every step reads. A behaviour
    // with fields of its own fills four lines (asking past a smaller one's end costs only the
    // request); the second holds the base's bookkeeping (hook places, pending calls and routines,
    // invokables), which no step reads, so it is left to come if asked for.
    const auto far = [](const Behaviour* b) {
        const char* at = reinterpret_cast<const char*>(b);
        __builtin_prefetch(at);
        __builtin_prefetch(at + 128);
        __builtin_prefetch(at + 192);
    };
    const auto near = [](const Behaviour* b) { __builtin_prefetch(b->transform_); };
    hooks[hook].Walk(
        nextRunOrder,
        [call](Behaviour& b) {
            if (b.started_ && b.enabled_ && b.onEnableCalled_) Guarded([&b, call] { (b.*call)(); });
        },
        far, near);
}

// ---------------------------------------------------------------------------------------------
// Registration and activity

void World::Internals::Register(Component& component) {
    if (component.registryIndex_ != Component::kUnregistered) return;
    component.registryIndex_ = world.components_.size();
    world.components_.push_back(&component);
    PlacesOf(component).places.push_back(component.registryIndex_);
    if (auto* b = component.AsBehaviour()) b->runOrder_ = nextRunOrder++;
}

void World::Internals::Unregister(Component& component) {
    if (component.registryIndex_ == Component::kUnregistered) return;
    world.components_[component.registryIndex_] = nullptr;
    component.registryIndex_ = Component::kUnregistered;
    world.registryHoles_ = true;
    if (auto* b = component.AsBehaviour()) {
        LeaveSteps(*b);
        b->runOrder_ = 0;
    }
}

World::ClassPlaces& World::Internals::PlacesOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    const auto [at, added] = classIndex.try_emplace(type, world.classes_.size());
    if (added) world.classes_.push_back({type, {}});
    return world.classes_[at->second];
}

void World::Internals::RegisterTree(GameObject& root) {
    ForEachInTree(root, [this](GameObject& o) {
        for (const auto& c : o.components_)
            Register(*c);
    });
}

void World::Internals::RefreshActive(GameObject& object) {
    // Every flag of the tree first, hooks after: an Awake may look for an object further down the
    // tree (or the file), and it must find it active, as it will be by the end of this call.
    ScratchObjects changed(*this);
    MarkActive(object, changed.list);
    for (GameObject* o : changed.list) {
        if (o->activeInHierarchy_)
            Activate(*o);
        else
            Deactivate(*o);
    }
}

World::Internals::ScratchObjects::ScratchObjects(Internals& in) : in_(in) {
    if (in_.scratchDepth == in_.scratch.size()) in_.scratch.emplace_back();
    list.swap(in_.scratch[in_.scratchDepth++]);
    list.clear();
}

World::Internals::ScratchObjects::~ScratchObjects() {
    list.swap(in_.scratch[--in_.scratchDepth]);
}

void World::Internals::MarkActive(GameObject& object, std::vector<GameObject*>& changed) {
    const Transform* parent = object.transform().parent();
    const bool now = object.activeSelf_ && object.scene_->running() && !object.destroyedNow_ &&
                     (parent ? parent->gameObject().activeInHierarchy_ : true);
    if (now != object.activeInHierarchy_) {
        object.activeInHierarchy_ = now;
        changed.push_back(&object);
    }
    for (Transform* child : object.transform().children())
        MarkActive(child->gameObject(), changed);
}

namespace {

// A pooled member's components have sat cold through its time in the pool: asking for them all
// at once lets their cache misses overlap instead of waiting on one after another.
void PrefetchComponents(const GameObject& object) {
    for (const auto& c : object.components())
        __builtin_prefetch(c.get());
}

}  // namespace

void World::Internals::Activate(GameObject& object) {
    PrefetchComponents(object);
    // Index loop: an Awake may add components to its own object.
    for (std::size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
        Component& c = *object.components_[i];
        if (auto* b = c.AsBehaviour()) {
            Awake(*b);
            if (b->enabled_ && object.activeInHierarchy_) Enable(*b);
        } else {
            c.awoken_ = true;
            c.ActiveChanged(true);
        }
    }
}

void World::Internals::Deactivate(GameObject& object) {
    PrefetchComponents(object);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* b = object.components_[i]->AsBehaviour()) {
            Disable(*b);
            StopRoutines(*b);
        } else {
            object.components_[i]->ActiveChanged(false);
        }
    }
}

void World::Internals::AttachComponent(GameObject& object, Component& component) {
    if (!object.scene_->running()) return;
    Register(component);
    if (!object.activeInHierarchy_) return;
    if (auto* b = component.AsBehaviour()) {
        Awake(*b);
        if (b->enabled_ && object.activeInHierarchy_) Enable(*b);
    } else {
        component.awoken_ = true;
        component.ActiveChanged(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

LoadResult World::LoadScene(std::string_view assetPath) {
    SceneLoader loader(*assets_);
    return in_->StartLoaded(loader.LoadScene(assetPath), loader.error());
}

LoadResult World::LoadSceneFromText(std::string_view text, std::string_view fileName) {
    SceneLoader loader(*assets_);
    return in_->StartLoaded(loader.LoadSceneText(text, fileName), loader.error());
}

LoadResult World::Internals::StartLoaded(std::unique_ptr<Scene> scene, const std::string& error) {
    if (!scene) {
        Console::LogError(error);
        return {error};
    }
    AdoptScene(std::move(scene));
    return {};
}

void World::Internals::AdoptScene(std::unique_ptr<Scene> scene) {
    for (GameObject* root : world.loaded_->rootObjects())
        world.DestroyImmediate(*root);
    world.loaded_ = std::move(scene);
    if (world.sceneReady_) world.sceneReady_(*world.loaded_);
    world.loaded_->kind_ = Scene::Kind::Running;
    for (const auto& object : world.loaded_->objects())
        for (const auto& c : object->components_)
            Register(*c);
    // Every field is set before the first Awake, and every object is active before the first
    // Awake runs; objects wake in file order.
    std::vector<GameObject*> changed;
    for (GameObject* root : world.loaded_->rootObjects())
        MarkActive(*root, changed);
    for (GameObject* o : changed)
        Activate(*o);
}

void World::KeepAcrossScenes(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&root != &object)
        Console::LogWarning("KeepAcrossScenes only works for root objects: " + object.Path() +
                            " keeps its whole tree from " + root.name());
    if (root.scene_ == persistent_.get()) return;
    in_->MoveTree(root, *persistent_);
}

void World::Internals::MoveTree(GameObject& root, Scene& to) {
    Scene& from = *root.scene_;
    std::vector<GameObject*> tree;
    ForEachInTree(root, [&](GameObject& o) { tree.push_back(&o); });
    for (GameObject* o : tree) {
        to.Add(from.Take(*o));
        o->scene_ = &to;
    }
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    return in_->InstantiateAt(original, parent, nullptr);
}

GameObject& World::Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    const Internals::Placement placement{position, rotation};
    return in_->InstantiateAt(original, parent, &placement);
}

GameObject& World::Internals::InstantiateAt(const GameObject& original, Transform* parent,
                                            const Placement* placement) {
    Scene& scene = parent ? parent->gameObject().scene() : *world.loaded_;
    GameObject* made = nullptr;
    {
        // The remapper's list is the World's, and free again before an Awake below copies more.
        RefRemapper remap(remapPairs);
        made = &CloneTree(original, scene, remap);
        made->name_ += "(Clone)";
        if (parent) made->transform().SetParent(parent, false);
        if (placement) made->transform().SetPositionAndRotation(placement->position, placement->rotation);
        remap.Apply(*made);
    }
    GameObject& copy = *made;
    // The whole copy is wired before its first Awake, as a loaded scene is.
    if (scene.running()) {
        RegisterTree(copy);
        RefreshActive(copy);
    }
    return copy;
}

GameObject& World::Internals::CloneTree(const GameObject& original, Scene& scene, RefRemapper& remap) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(original));
    GameObject& copy = *owned;
    copy.scene_ = &scene;
    scene.Add(std::move(owned));
    remap.Map(original, copy);
    for (const auto& component : original.components_) {
        std::unique_ptr<Component> c(component->Clone());
        if (copy.components_.empty()) copy.transform_ = static_cast<Transform*>(c.get());
        c->AttachTo(copy);
        remap.Map(*component, *c);
        copy.components_.push_back(std::move(c));
    }
    for (Transform* child : original.transform().children()) {
        GameObject& childCopy = CloneTree(child->gameObject(), scene, remap);
        childCopy.transform().SetParent(&copy.transform(), false);
    }
    return copy;
}

void World::Destroy(GameObject& object) {
    if (!inFrame_) return DestroyImmediate(object);
    if (object.destroyPending_) return;
    // The whole tree is marked, so Find and FindAll pass over its objects until they are gone.
    ForEachInTree(object, [](GameObject& o) { o.destroyPending_ = true; });
    in_->pendingObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Console::LogError("Destroying the Transform of " + component.gameObject().Path() +
                          " is not possible; destroy the object instead");
        return;
    }
    if (!inFrame_) return in_->DestroyComponentNow(component);
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    in_->pendingComponents.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) {
    // Hooks first, over the whole tree, while every object still exists; then the objects go.
    std::vector<GameObject*> tree;
    ForEachInTree(object, [&](GameObject& o) { tree.push_back(&o); });
    for (GameObject* o : tree) {
        if (o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            in_->Deactivate(*o);
        }
        o->destroyedNow_ = true;
    }
    for (GameObject* o : tree)
        for (const auto& c : o->components_)
            in_->CallOnDestroy(*c);
    object.transform().DetachFromParent();
    for (GameObject* o : tree) {
        for (const auto& c : o->components_)
            in_->Unregister(*c);
        std::unique_ptr<GameObject> doomed = o->scene_->Take(*o);
        doomed->transform().parent_ = nullptr;
        doomed->transform().children_.clear();
        // Gone for the running world now, in the order the destructors would have said so; the
        // memory follows a few objects a frame (FreeDeparted).
        for (const auto& c : doomed->components_) {
            c->Departed();
            c->ReleaseHandle();
        }
        doomed->ReleaseHandle();
        in_->departed.push_back(std::move(doomed));
    }
}

void World::Internals::FreeDeparted(std::size_t most) {
    const std::size_t count = std::min(most, departed.size() - departedFreed);
    for (std::size_t i = departedFreed; i < departedFreed + count; ++i)
        departed[i].reset();
    departedFreed += count;
    if (departedFreed == departed.size()) {
        departed.clear();
        departedFreed = 0;
    }
}

void World::Internals::DestroyComponentNow(Component& component) {
    if (auto* b = component.AsBehaviour()) {
        Disable(*b);
        StopRoutines(*b);
    }
    CallOnDestroy(component);
    Unregister(component);
    if (component.hearsMoves_) std::erase(component.transform().listeners_, &component);
    auto& list = component.gameObject_->components_;
    std::erase_if(list, [&](const auto& p) { return p.get() == &component; });
}

void World::Internals::CallOnDestroy(Component& component) {
    if (!component.awoken_) return;
    component.awoken_ = false;
    if (auto* b = component.AsBehaviour()) {
        CancelInvokes(*b, nullptr);
        Guarded([b] { b->OnDestroy(); });
    }
}

RoutineId World::StartRoutine(Routine routine, Ref<Behaviour> owner) {
    return in_->Start(std::move(routine), owner);
}

void World::StopRoutine(RoutineId id) {
    for (auto& r : in_->routines)
        if (r->id == id) r->stopped = true;
}

SettingsStore& World::settings() {
    assert(settings_ && "no settings store was given to the World");
    return *settings_;
}

void InvokePersistentCall(const PersistentCall& call) {
    GameObject* target = call.target.Get();
    if (!target) {
        Console::LogWarning("a listener's target object is gone; call to " + call.method + " skipped");
        return;
    }
    for (const auto& c : target->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->HasInvokable(call.method)) {
            b->CallInvokable(call.method);
            return;
        }
    Console::LogError("no behaviour on " + target->Path() + " offers the operation " + call.method);
}

// ---------------------------------------------------------------------------------------------
// Time

float Time::deltaTime() {
    const World& w = World::Current();
    return w.inFixedStep_ ? w.fixedDeltaTime_ : w.deltaTime_;
}
float Time::unscaledDeltaTime() {
    return World::Current().unscaledDeltaTime_;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    const World& w = World::Current();
    return w.inFixedStep_ ? w.fixedTime_ : w.time_;
}
float Time::unscaledTime() {
    return static_cast<float>(World::Current().unscaledTime_);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeAsDouble());
}
double Time::realtimeAsDouble() {
    World& w = World::Current();
    return w.clock_->Now() - w.startReal_;
}
float Time::fixedDeltaTime() {
    return World::Current().fixedDeltaTime_;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) World::Current().fixedDeltaTime_ = seconds;
}
float Time::timeScale() {
    return World::Current().timeScale();
}
void Time::SetTimeScale(float scale) {
    World::Current().SetTimeScale(scale);
}
unsigned long long Time::frameCount() {
    return World::Current().frameCount();
}

}  // namespace engine
