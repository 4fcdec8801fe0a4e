#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ListedWhileEnabled.h"

// EnabledList<T>: the components of one class that are enabled and active, kept by their own
// OnEnable/OnDisable (and destructor, in case), read in creation order (CreationOrder.h); and
// the members of ListedWhileEnabled<T>, which keep one. A source using it for T says
// `template class ListedWhileEnabled<T>;` once.
//
// A pooled crowd switches hundreds of renderers off and on in one frame, so removal only empties
// the item's place and adding it back fills that place again. Each item keeps where its entry
// stood (`place`), so finding it again is a look at one entry unless the list has moved since (a
// binary search then finds it and the note is brought up to date); the empty
// places are closed at a read once they are more than half the list, and so before a new item goes
// in: a list nobody reads (the renderers of a game without a window) must not grow with every item
// that ever came and went. Closing them sooner would make the members coming back at the next gate
// each an insertion into the middle of the list.
namespace engine {

template <class T>
class EnabledList {
public:
    // `order` is the item's CreationOrder value; it never changes, so it also finds the item.
    // `place` is the item's own note of its entry, any value at first.
    void Add(T* item, std::uint64_t order, std::uint32_t& place) {
        auto at = Find(order, place);
        if (at != entries_.end() && at->first == order) {
            if (!at->second) --holes_;
            at->second = item;
            return;
        }
        if (holes_ * 2 > entries_.size()) {
            Compact();
            at = Find(order, place);
        }
        place = static_cast<std::uint32_t>(at - entries_.begin());
        entries_.insert(at, {order, item});
    }
    void Remove(std::uint64_t order, std::uint32_t& place) {
        auto at = Find(order, place);
        if (at == entries_.end() || at->first != order || !at->second) return;
        at->second = nullptr;
        ++holes_;
    }
    std::vector<T*> items() const {
        std::vector<T*> out;
        ItemsInto(out);
        return out;
    }
    void ItemsInto(std::vector<T*>& out) const {
        Compact();
        out.clear();
        out.reserve(entries_.size() - holes_);
        for (const Entry& e : entries_)
            if (e.second) out.push_back(e.second);
    }
    // Every place the list keeps, empty ones included.
    std::size_t places() const { return entries_.size(); }
    template <class Predicate>
    T* FindFirst(Predicate predicate) const {
        for (const Entry& e : entries_)
            if (e.second && predicate(*e.second)) return e.second;
        return nullptr;
    }

private:
    using Entry = std::pair<std::uint64_t, T*>;
    // The entry of `order` (by the note `place` while it is right), or where it would go.
    auto Find(std::uint64_t order, std::uint32_t& place) {
        if (place < entries_.size() && entries_[place].first == order) return entries_.begin() + place;
        const auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                         [](const Entry& e, std::uint64_t o) { return e.first < o; });
        place = static_cast<std::uint32_t>(at - entries_.begin());
        return at;
    }
    void Compact() const {
        if (holes_ * 2 <= entries_.size()) return;
        std::erase_if(entries_, [](const Entry& e) { return e.second == nullptr; });
        holes_ = 0;
    }

    mutable std::vector<Entry> entries_;  // sorted by creation order; null items are empty places
    mutable std::size_t holes_ = 0;
};

// Never destroyed: a component may be destroyed after static destruction began.
template <class T>
EnabledList<T>& ListedWhileEnabled<T>::List() {
    static auto* list = new EnabledList<T>;
    return *list;
}

template <class T>
std::vector<T*> ListedWhileEnabled<T>::allEnabled() {
    return List().items();
}

template <class T>
void ListedWhileEnabled<T>::allEnabledInto(std::vector<T*>& out) {
    List().ItemsInto(out);
}

template <class T>
T* ListedWhileEnabled<T>::FirstEnabled(bool (*predicate)(const T&)) {
    return List().FindFirst([predicate](const T& item) { return predicate(item); });
}

template <class T>
void ListedWhileEnabled<T>::OnEnable() {
    List().Add(static_cast<T*>(this), creationOrder_.value(), listPlace_);
}

template <class T>
void ListedWhileEnabled<T>::OnDisable() {
    List().Remove(creationOrder_.value(), listPlace_);
}

template <class T>
ListedWhileEnabled<T>::~ListedWhileEnabled() {
    List().Remove(creationOrder_.value(), listPlace_);
}

}  // namespace engine
