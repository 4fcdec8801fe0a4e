#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// Component and Behaviour: the parts a GameObject is made of.
//
// A Component is data attached to one GameObject (Transform, colliders, renderers). A Behaviour
// is a Component the engine steps: it can be enabled or disabled and receives the hooks below.
// Game classes derive through engine::Script<Derived, Base> (Script.h), which adds copying for
// templates and the field visits for data files; the hooks are plain virtual functions.
//
// Hooks — when the engine calls them (the step numbers are World.h's frame steps):
//   Awake        once, when the component first exists on an object active in the hierarchy: inside
//                AddComponent, Instantiate, LoadScene or SetActive(true), not in a frame step. All
//                fields from a data file (or a copied template) are set before any Awake of it runs.
//   OnEnable     right after Awake, and each time the behaviour becomes enabled and active again
//                (SetEnabled, SetActive), at once, in whatever step made it so.
//   Start        once, in step 2 of the first frame in which the behaviour is enabled and active,
//                before its first FixedUpdate or Update; deltaTime reads the frame's scaled time.
//   FixedUpdate  step 3, every fixed step: zero, one or several a frame (0.02 s of game time each,
//                none while timeScale is 0); deltaTime reads fixedDeltaTime inside it.
//   OnTriggerEnter(other)  step 3, in a fixed step's physics step, after every FixedUpdate: once for
//                each pair that began touching in this step, on each behaviour of both objects (see
//                Collider.h for which pairs count); deltaTime reads fixedDeltaTime.
//   Update       step 5, every frame, after the fixed steps and the input sampling; deltaTime reads
//                the frame's scaled time (real time capped at 1/3 s, times timeScale).
//   LateUpdate   step 8, every frame, after delayed calls, routines and tweens; deltaTime as in Update.
//   OnDisable    at once, when the behaviour is disabled or its object deactivated, and before
//                OnDestroy if it was enabled. Its routines stop when its object is deactivated or
//                it is destroyed, not when only the behaviour is disabled.
//   OnDestroy    once, if it was awoken: in step 11 of the frame of Destroy (at once outside a frame
//                or in DestroyImmediate); its pending delayed calls are dropped first.
// Within one step, hooks of different components run in creation order; when an object tree
// wakes or goes, each object's components run in order, parents before children. A component
// created during a frame gets its Start (and first steps) in the next frame.
namespace engine {

class Behaviour;
class Collider;
class FieldVisitor;
class GameObject;
class Transform;

class Component : public Object {
protected:
    static constexpr std::size_t kUnregistered = static_cast<std::size_t>(-1);

public:
    ~Component() override;

    // Components of one size are kept side by side in memory (core/Slabs.h), so the frame walks a
    // crowd's in order.
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size) noexcept;

    GameObject& gameObject() const { return *gameObject_; }
    bool isAttached() const {
        return gameObject_ != nullptr;
    }  // false only between construction and AddComponent
    Transform& transform() const { return *transform_; }
    const std::string& name() const;  // the name of its GameObject

    // The class name as data files and the console write it ("GameManager").
    virtual const char* ClassName() const = 0;

    // Copying for Instantiate; Script<> implements it with the copy constructor.
    virtual Component* Clone() const = 0;

    // Visits the editor-set fields (Fields.h): data loading, reference remapping, the debug dump.
    virtual void VisitFields(FieldVisitor&) {}

    // A field value read from a data file that this component cannot work with, as "field: why",
    // or "" when every value is usable. The loader asks once the fields are read and refuses the
    // file with the answer, so a count or a kind out of range never reaches the running game.
    virtual std::string CheckFields() const { return {}; }

    // This component as a Behaviour, or nullptr: cheaper than a dynamic_cast in per-step loops.
    virtual Behaviour* AsBehaviour() { return nullptr; }

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}  // a copy belongs to no object yet

    // A component that is no behaviour hears here when its object becomes active in the hierarchy
    // of a running scene (true), and when it stops being (false). Colliders keep the physics
    // world's list of what may take part this way, so pooled objects cost it nothing.
    virtual void ActiveChanged(bool active) { (void)active; }

    // After HearMoves, the component hears here each time its object's world placement may have
    // changed (a setter on its transform or an ancestor's, a new parent). Colliders put themselves
    // on the physics world's list of what moved this way, so what stood still costs a step nothing.
    void HearMoves();
    virtual void TransformMoved() {}

    // The component's object was destroyed: from here on it is in no list of the running world,
    // and its memory goes a few frames later (World.h). A component that an engine table lists
    // for as long as it exists leaves that table here.
    virtual void Departed() {}

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Transform;
    friend class World;
    // Sets the owner; its transform must be there already (a transform is its own).
    void AttachTo(GameObject& owner);

    GameObject* gameObject_ = nullptr;           // the owner; set when attached
    Transform* transform_ = nullptr;             // the owner's: transform() reads no other object
    bool awoken_ = false;                        // Awake has run
    bool hearsMoves_ = false;                    // HearMoves was called
    bool destroyPending_ = false;                // Destroy was called; removed at the end of the frame
    std::size_t registryIndex_ = kUnregistered;  // place in the World's component list
};

class Behaviour : public Component {
public:
    // enabled: a disabled behaviour gets no steps; toggling calls OnEnable/OnDisable when its object
    // is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    Behaviour* AsBehaviour() override { return this; }

    // Hooks (see above); the default does nothing. An override never calls the base: the World
    // takes a call that reaches the default FixedUpdate, Update or LateUpdate to mean that this
    // behaviour has no such hook, and stops calling it.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Operations callable by name: delayed calls and the button bindings of data files.
    // Register them in the constructor: Invokable("EnterProcess", &GameController::EnterProcess).
    template <class T>
    void Invokable(std::string name, void (T::*method)());
    bool HasInvokable(std::string_view name) const;
    // Calls the named operation now; false (and a console error naming class and operation) if
    // there is none.
    bool CallInvokable(std::string_view name);

    // Delayed calls by name, on scaled game time; due calls run in the frame step after Update.
    // An unknown name writes a console error when it comes due. They are dropped when the
    // behaviour is destroyed.
    void Invoke(std::string_view name, float delaySeconds);
    void CancelInvoke();                       // every pending call of this behaviour
    void CancelInvoke(std::string_view name);  // pending calls of that name
    bool IsInvoking(std::string_view name) const;

    // Frame-stepped routines (Routine.h); the first step runs inside StartRoutine. A routine that
    // ends inside that first step still gets an id; stopping it then does nothing.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other)
        : Component(other),
          enabled_(other.enabled_),
          noHooks_(other.noHooks_),
          invokables_(other.invokables_) {}

private:
    friend class World;
    friend class GameObject;
    using Call = std::function<void(Behaviour&)>;  // holds no object pointer: copies stay valid

    // The per-frame hooks that reached their default (bits of World::Internals::Hook).
    void MarkNoHook(unsigned hook);

    bool enabled_ = true;
    bool started_ = false;              // Start has run
    bool onEnableCalled_ = false;       // OnEnable ran and OnDisable has not yet
    std::uint8_t noHooks_ = 0;          // the per-frame hooks this behaviour lacks, one bit each
    std::uint64_t runOrder_ = 0;        // place in the World's step lists: registration order, 0 = none
    std::uint32_t pendingInvokes_ = 0;  // delayed calls waiting in the World
    std::uint32_t ownedRoutines_ = 0;   // routines of its own the World still keeps
    std::uint32_t hookPlaces_[4] = {};  // its entry in each step list, as last seen (HookList.h)
    std::vector<std::pair<std::string, Call>> invokables_;
};

template <class T>
void Behaviour::Invokable(std::string name, void (T::*method)()) {
    invokables_.emplace_back(std::move(name),
                             [method](Behaviour& self) { (static_cast<T&>(self).*method)(); });
}

}  // namespace engine
