#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// HookList: the behaviours one frame step calls (Start, FixedUpdate, Update or LateUpdate), in
// the order they joined the World. A behaviour is on a list while it is enabled and active (and,
// for the updates, once started), and only if it has that hook: the frame never visits a pooled
// member waiting in the pool, nor a renderer that has no Update.
//
// Hooks change the lists while a step walks them. Leaving empties a place; coming back fills the
// same place again. Each behaviour keeps where its entry stood (`place`), so a pooled crowd going
// out and in costs a look at one entry each; a place gone stale (the list closed its empty places
// or took a newcomer in before it) is found again by a binary search. A behaviour new to the list
// is inserted where its order says, and a walk in progress keeps its place; the empty places are
// closed between walks.
class HookList {
public:
    // `order` is the behaviour's fixed place in the World (its registration order); `place` is the
    // behaviour's own note of its entry in this list, any value at first.
    void Add(Behaviour& behaviour, std::uint64_t order, std::uint32_t& place) {
        const auto at = Find(order, place);
        if (at != entries_.end() && at->order == order) {
            if (!at->behaviour) --holes_;
            at->behaviour = &behaviour;
            return;
        }
        const auto index = static_cast<std::size_t>(at - entries_.begin());
        entries_.insert(at, {order, &behaviour});
        place = static_cast<std::uint32_t>(index);
        if (cursor_ != kNotWalking && index <= cursor_) ++cursor_;
    }

    void Remove(std::uint64_t order, std::uint32_t& place) {
        const auto at = Find(order, place);
        if (at == entries_.end() || at->order != order || !at->behaviour) return;
        at->behaviour = nullptr;
        ++holes_;
    }

    // Calls visit(behaviour) for each behaviour on the list whose order is below `before`, in
    // order; those that join during the walk with a later order wait for the next walk.
    template <class Visit>
    void Walk(std::uint64_t before, Visit&& visit) {
        const auto nothing = [](const Behaviour*) {};
        Walk(before, visit, nothing, nothing);
    }
    // The same, and before each visit calls far(behaviour) for the behaviour 2 * kAhead places on
    // and near(behaviour) for the one kAhead on: behaviours lie scattered in memory, and asking for
    // them early lets their memory arrive while these are visited. Ahead of a behaviour that a
    // visit leaves or joins, the walk may ask for another or for none; it visits the same.
    template <class Visit, class Far, class Near>
    void Walk(std::uint64_t before, Visit&& visit, Far&& far, Near&& near) {
        if (holes_ * 2 > entries_.size()) Compact();
        for (cursor_ = 0; cursor_ < entries_.size() && entries_[cursor_].order < before; ++cursor_) {
            if (cursor_ + 2 * kAhead < entries_.size())
                if (const Behaviour* b = entries_[cursor_ + 2 * kAhead].behaviour) far(b);
            if (cursor_ + kAhead < entries_.size())
                if (const Behaviour* b = entries_[cursor_ + kAhead].behaviour) near(b);
            if (Behaviour* b = entries_[cursor_].behaviour) visit(*b);
        }
        cursor_ = kNotWalking;
    }
    static constexpr std::size_t kAhead = 8;

private:
    struct Entry {
        std::uint64_t order;
        Behaviour* behaviour;  // null: left, its place kept until the next compaction
    };
    static constexpr std::size_t kNotWalking = static_cast<std::size_t>(-1);

    // The entry of `order` (by the note `place` when it is still right, which it then keeps), or
    // where it would go.
    std::vector<Entry>::iterator Find(std::uint64_t order, std::uint32_t& place) {
        if (place < entries_.size() && entries_[place].order == order) return entries_.begin() + place;
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                         [](const Entry& e, std::uint64_t o) { return e.order < o; });
        place = static_cast<std::uint32_t>(at - entries_.begin());
        return at;
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.behaviour; });
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
    std::size_t cursor_ = kNotWalking;  // the entry being visited during a walk
};

}  // namespace engine
