/*
 * Ties components to their game object and to the running World. AttachTo sets the links back to
 * the owner and its transform; enabling, invokes and routines are then passed on to
 * World::Current(), which keeps the lists behind them. Named calls are looked up in the
 * behaviour's own invokables_ table. Memory comes from the slabs, and the sized delete returns it
 * there.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "core/Slabs.h"
#include "core/WorldInternals.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return slabs::Allocate(size);
}

void Component::operator delete(void* pointer, std::size_t size) noexcept {
    slabs::Free(pointer, size);
}

// The per-frame hooks' defaults: reaching one means the class has no such hook, and the frame
// stops calling it on this behaviour.
void Behaviour::FixedUpdate() {
    MarkNoHook(World::Internals::kFixedUpdate);
}

void Behaviour::Update() {
    MarkNoHook(World::Internals::kUpdate);
}

void Behaviour::LateUpdate() {
    MarkNoHook(World::Internals::kLateUpdate);
}

// The bit numbered `hook` in noHooks_ records the missing hook, so index 2 sets binary 100. With a
// run order of 0 or no current World only the bit is set, and no list is touched.
void Behaviour::MarkNoHook(unsigned hook) {
    noHooks_ |= static_cast<std::uint8_t>(1u << hook);
    if (runOrder_ != 0 && World::HasCurrent())
        World::Current().in_->hooks[hook].Remove(runOrder_, hookPlaces_[hook]);
}

// Reads the owner's transform, so the owner must already have one; GameObject::Create sets it
// before attaching the transform to itself.
void Component::AttachTo(GameObject& owner) {
    gameObject_ = &owner;
    transform_ = &owner.transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Until the behaviour is attached, active in the hierarchy and awoken, only the flag changes
    // and the World isn't told.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    World& world = World::Current();
    if (enabled)
        world.in_->Enable(*this);
    else
        world.in_->Disable(*this);
}

// Does not look at awoken_, so this can be true before the behaviour has awoken.
bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Behaviour::HasInvokable(std::string_view name) const {
    return std::any_of(invokables_.begin(), invokables_.end(),
                       [&](const auto& i) { return i.first == name; });
}

// The first entry with the name wins, and the function returns right after the call without going
// on through the table.
bool Behaviour::CallInvokable(std::string_view name) {
    for (const auto& [invokableName, call] : invokables_) {
        if (invokableName == name) {
            call(*this);
            return true;
        }
    }
    Console::LogError("Trying to Invoke method: " + std::string(ClassName()) + "." + std::string(name) +
                      " couldn't be called.");
    return false;
}

void Component::HearMoves() {
    // The flag keeps a component from entering the listener list twice.
    if (hearsMoves_) return;
    hearsMoves_ = true;
    transform().listeners_.push_back(this);
}

void Behaviour::Invoke(std::string_view name, float delaySeconds) {
    World::Current().in_->AddInvoke(*this, name, delaySeconds);
}

void Behaviour::CancelInvoke() {
    World::Current().in_->CancelInvokes(*this, nullptr);
}

void Behaviour::CancelInvoke(std::string_view name) {
    World::Current().in_->CancelInvokes(*this, &name);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    return World::Current().in_->IsInvoking(*this, name);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // The routine's owner is held as a Ref, which goes empty when the behaviour is destroyed
    // instead of dangling.
    return World::Current().StartRoutine(std::move(routine), Ref<Behaviour>(this));
}

void Behaviour::StopRoutine(RoutineId id) {
    World::Current().StopRoutine(id);
}

void Behaviour::StopAllRoutines() {
    World::Current().in_->StopRoutines(*this);
}

}  // namespace engine
