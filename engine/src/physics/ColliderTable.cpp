#include "physics/ColliderTable.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

struct Table {
    std::vector<ColliderEntry> entries;  // collider null where one was removed, until All() closes the gap
    std::size_t removed = 0;
    std::vector<std::uint32_t> awake;  // places in entries; stale or repeated ones until sorted
    bool awakeSorted = true;
    std::size_t awakeInOrder = 0;       // how many of awake, from the front, are in order
    std::vector<std::uint32_t> merged;  // kept for merging newcomers in, so no read allocates
    std::uint64_t version = 0;
    std::uint64_t bodies = 1;
    std::uint64_t changes = 0;
};

// Never destroyed: colliders of a World kept in a static may outlive any static table.
Table& table() {
    static Table* t = new Table;
    return *t;
}

}  // namespace

void ColliderTable::Add(Collider& collider) {
    Table& t = table();
    collider.tableIndex_ = static_cast<std::uint32_t>(t.entries.size());
    ColliderEntry& entry = t.entries.emplace_back();
    entry.collider = &collider;
    const ObjectHandle h = collider.handle();
    entry.key = static_cast<std::uint64_t>(h.slot) << 32 | h.generation;
    ++t.version;
    ++t.changes;
}

void ColliderTable::Remove(Collider& collider) {
    Table& t = table();
    t.entries[collider.tableIndex_].collider = nullptr;
    t.entries[collider.tableIndex_].awake = false;
    ++t.removed;
    ++t.version;
    ++t.changes;
}

std::vector<ColliderEntry>& ColliderTable::All() {
    Table& t = table();
    if (t.removed == 0) return t.entries;
    std::erase_if(t.entries, [](const ColliderEntry& e) { return e.collider == nullptr; });
    // The places moved: the awake list is made again from the entries.
    t.awake.clear();
    for (std::size_t i = 0; i < t.entries.size(); ++i) {
        t.entries[i].collider->tableIndex_ = static_cast<std::uint32_t>(i);
        if (t.entries[i].awake) t.awake.push_back(static_cast<std::uint32_t>(i));
    }
    t.awakeSorted = true;
    t.awakeInOrder = t.awake.size();
    t.removed = 0;
    return t.entries;
}

void ColliderTable::SetAwake(Collider& collider, bool awake) {
    Table& t = table();
    ColliderEntry& entry = t.entries[collider.tableIndex_];
    if (entry.awake == awake) return;
    entry.awake = awake;
    ++t.changes;
    if (awake) {
        entry.moved = true;
        entry.layersAt = 0;
    }
    // Leaving only clears the flag; the place drops out of the list when it is next sorted.
    if (awake) t.awake.push_back(collider.tableIndex_);
    t.awakeSorted = false;
}

void ColliderTable::MarkMoved(Collider& collider) {
    Table& t = table();
    t.entries[collider.tableIndex_].moved = true;
    ++t.changes;
}

const std::vector<std::uint32_t>& ColliderTable::Awake() {
    Table& t = table();
    All();
    if (!t.awakeSorted) {
        // Only the places that joined since the last read need sorting: those that left are dropped
        // without disturbing the order, and the newcomers are merged in (a fight's step puts a
        // few to sleep; a gate wakes hundreds).
        const auto inOrder = t.awake.begin() + static_cast<std::ptrdiff_t>(t.awakeInOrder);
        if (inOrder != t.awake.end()) {
            std::sort(inOrder, t.awake.end());
            t.merged.clear();
            std::merge(t.awake.begin(), inOrder, inOrder, t.awake.end(), std::back_inserter(t.merged));
            std::swap(t.awake, t.merged);
        }
        const auto gone = [&t](std::uint32_t i) { return !t.entries[i].awake; };
        t.awake.erase(std::remove_if(t.awake.begin(), t.awake.end(), gone), t.awake.end());
        t.awake.erase(std::unique(t.awake.begin(), t.awake.end()), t.awake.end());
        t.awakeSorted = true;
        t.awakeInOrder = t.awake.size();
    }
    return t.awake;
}

std::uint64_t ColliderTable::version() {
    return table().version;
}

std::uint64_t ColliderTable::BodyVersion() {
    return table().bodies;
}

void ColliderTable::BodiesChanged() {
    ++table().bodies;
    ++table().changes;
}

std::uint64_t ColliderTable::changes() {
    return table().changes;
}

}  // namespace engine
