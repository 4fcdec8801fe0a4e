#include "core/WorldInternals.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame lengths add up in doubles; a call due "at 0.1 s" must not miss the frame that ends at
// 0.1 s by a rounding error (delays are floats: 0.1f is 1.5e-9 more than 0.1).
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

void World::Internals::Awake(Behaviour& b) {
    if (b.awoken_) return;
    b.awoken_ = true;
    Guarded([&b] { b.Awake(); });
}

void World::Internals::Enable(Behaviour& b) {
    if (b.onEnableCalled_) return;
    b.onEnableCalled_ = true;
    JoinSteps(b);
    Guarded([&b] { b.OnEnable(); });
}

void World::Internals::Disable(Behaviour& b) {
    if (!b.onEnableCalled_) return;
    b.onEnableCalled_ = false;
    LeaveSteps(b);
    Guarded([&b] { b.OnDisable(); });
}

void World::Internals::JoinSteps(Behaviour& b) {
    static_assert(sizeof(b.hookPlaces_) == kHookCount * sizeof(b.hookPlaces_[0]), "a place for every list");
    if (b.runOrder_ == 0) return;
    if (!b.started_) {
        hooks[kStart].Add(b, b.runOrder_, b.hookPlaces_[kStart]);
        return;
    }
    for (unsigned hook = kFixedUpdate; hook < kHookCount; ++hook)
        if (!(b.noHooks_ & (1u << hook))) hooks[hook].Add(b, b.runOrder_, b.hookPlaces_[hook]);
}

void World::Internals::LeaveSteps(Behaviour& b) {
    // Only the lists JoinSteps puts it on: the Start list until it has started (the start pass
    // takes it off before it starts), then the steps it has.
    if (b.runOrder_ == 0) return;
    if (!b.started_) {
        hooks[kStart].Remove(b.runOrder_, b.hookPlaces_[kStart]);
        return;
    }
    for (unsigned hook = kFixedUpdate; hook < kHookCount; ++hook)
        if (!(b.noHooks_ & (1u << hook))) hooks[hook].Remove(b.runOrder_, b.hookPlaces_[hook]);
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void World::Internals::AddInvoke(Behaviour& owner, std::string_view name, float delay) {
    invokes.push_back(
        {Ref<Behaviour>(&owner), InvokeName(name), Time::timeAsDouble() + delay, nextInvokeOrder++});
    ++owner.pendingInvokes_;
}

// Names are kept once, so a pending call costs no string of its own: a gate's new members each
// wait on one.
std::uint32_t World::Internals::InvokeName(std::string_view name) {
    if (const std::uint32_t known = FindInvokeName(name); known != kNoInvokeName) return known;
    invokeNames.emplace_back(name);
    return static_cast<std::uint32_t>(invokeNames.size() - 1);
}

std::uint32_t World::Internals::FindInvokeName(std::string_view name) const {
    for (std::size_t i = 0; i < invokeNames.size(); ++i)
        if (invokeNames[i] == name) return static_cast<std::uint32_t>(i);
    return kNoInvokeName;
}

void World::Internals::CancelInvokes(Behaviour& owner, const std::string_view* name) {
    // Most behaviours that go (a crowd's members leaving for the pool) have nothing pending.
    if (owner.pendingInvokes_ == 0) return;
    const std::uint32_t id = name ? FindInvokeName(*name) : kNoInvokeName;
    if (name && id == kNoInvokeName) return;
    std::erase_if(invokes, [&](const PendingInvoke& i) {
        if (i.owner.Get() != &owner || (name && i.name != id)) return false;
        --owner.pendingInvokes_;
        return true;
    });
}

bool World::Internals::IsInvoking(const Behaviour& owner, std::string_view name) const {
    if (owner.pendingInvokes_ == 0) return false;
    const std::uint32_t id = FindInvokeName(name);
    return id != kNoInvokeName && std::any_of(invokes.begin(), invokes.end(), [&](const PendingInvoke& i) {
               return i.owner.Get() == &owner && i.name == id;
           });
}

void World::Internals::RunDueInvokes() {
    // Due calls run in due-time order (ties in the order they were made); calls made by them
    // wait for a later check, even with no delay.
    std::vector<PendingInvoke> due;
    due.swap(dueScratch);  // kept between frames, so a frame's due calls allocate nothing
    const double now = world.time_;
    std::size_t kept = 0;
    for (PendingInvoke& call : invokes) {
        if (call.due > now + kTimeEpsilon) {
            invokes[kept++] = std::move(call);
            continue;
        }
        if (Behaviour* owner = call.owner.Get()) --owner->pendingInvokes_;
        due.push_back(std::move(call));
    }
    invokes.erase(invokes.begin() + static_cast<std::ptrdiff_t>(kept), invokes.end());
    // Every call has its own order, so the sort needs no stability to repeat.
    std::sort(due.begin(), due.end(), [](const PendingInvoke& a, const PendingInvoke& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const PendingInvoke& call : due) {
        Behaviour* owner = call.owner.Get();
        if (!owner) continue;
        const std::string& name = invokeNames[call.name];
        Guarded([&] { owner->CallInvokable(name); });
    }
    due.clear();
    dueScratch.swap(due);
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineId World::Internals::Start(Routine routine, Ref<Behaviour> owner) {
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<RunningRoutine>();
    entry->id = nextRoutineId++;
    entry->owner = owner;
    entry->owned = static_cast<bool>(owner);
    if (Behaviour* b = owner.Get()) ++b->ownedRoutines_;
    entry->routine = std::move(routine);
    RunningRoutine& r = *entry;
    routines.push_back(std::move(entry));
    Resume(r);
    return r.id;
}

void World::Internals::StopRoutines(const Behaviour& owner) {
    // A pooled crowd's members go by the hundred, and few of them have a routine of their own.
    if (owner.ownedRoutines_ == 0) return;
    for (auto& r : routines)
        if (r->owned && r->owner.Get() == &owner) r->stopped = true;
    // Stopped entries are removed after the next resume pass: this may run inside one.
}

void World::Internals::Resume(RunningRoutine& r) {
    r.running = true;
    Guarded([&r] { r.routine.Resume(); });
    r.running = false;
}

namespace {

bool Ready(const RoutineWait& wait, bool endOfFrame, std::uint64_t frame, double time, double real) {
    switch (wait.kind) {
        case WaitKind::EndOfFrame:
            return endOfFrame;
        case WaitKind::NextFrame:
            return !endOfFrame && wait.frame < frame;
        case WaitKind::Seconds:
            return !endOfFrame && wait.frame < frame && time + kTimeEpsilon >= wait.until;
        case WaitKind::RealSeconds:
            return !endOfFrame && wait.frame < frame && real + kTimeEpsilon >= wait.until;
        case WaitKind::Until:
            return !endOfFrame && wait.frame < frame && wait.predicate && wait.predicate();
        case WaitKind::None:
            return !endOfFrame;
    }
    return false;
}

}  // namespace

void World::Internals::ResumeRoutines(bool endOfFrame) {
    // Routines started during this pass run their first step at once and are not resumed again
    // until the next pass that they wait for.
    const std::size_t n = routines.size();
    const double real = Time::realtimeAsDouble();
    for (std::size_t i = 0; i < n; ++i) {
        RunningRoutine* r = routines[i].get();
        if (r->stopped || r->routine.done()) continue;
        if (r->owned && !r->owner) {
            r->stopped = true;
            continue;
        }
        if (Ready(r->routine.wait(), endOfFrame, world.frame_, world.time_, real)) Resume(*r);
    }
    std::erase_if(routines, [](const auto& r) {
        if (r->running || !(r->stopped || r->routine.done())) return false;
        if (Behaviour* owner = r->owned ? r->owner.Get() : nullptr) --owner->ownedRoutines_;
        return true;
    });
}

}  // namespace engine
