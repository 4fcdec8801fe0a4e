#include "physics/ColliderTable.h"

#include <algorithm>

namespace engine {
namespace {

struct Table {
    std::vector<ColliderEntry> entries;  // collider null where one was removed, until All() closes the gap
    std::size_t removed = 0;
    std::uint64_t version = 0;
    std::uint64_t bodies = 1;
};

// Never destroyed: colliders of a World kept in a static may outlive any static table.
Table& table() {
    static Table* t = new Table;
    return *t;
}

}  // namespace

void ColliderTable::Add(Collider& collider) {
    Table& t = table();
    collider.tableIndex_ = t.entries.size();
    ColliderEntry& entry = t.entries.emplace_back();
    entry.collider = &collider;
    const ObjectHandle h = collider.handle();
    entry.key = static_cast<std::uint64_t>(h.slot) << 32 | h.generation;
    ++t.version;
}

void ColliderTable::Remove(Collider& collider) {
    Table& t = table();
    t.entries[collider.tableIndex_].collider = nullptr;
    ++t.removed;
    ++t.version;
}

std::vector<ColliderEntry>& ColliderTable::All() {
    Table& t = table();
    if (t.removed == 0) return t.entries;
    std::erase_if(t.entries, [](const ColliderEntry& e) { return e.collider == nullptr; });
    for (std::size_t i = 0; i < t.entries.size(); ++i)
        t.entries[i].collider->tableIndex_ = i;
    t.removed = 0;
    return t.entries;
}

std::uint64_t ColliderTable::version() {
    return table().version;
}

std::uint64_t ColliderTable::BodyVersion() {
    return table().bodies;
}

void ColliderTable::BodiesChanged() {
    ++table().bodies;
}

}  // namespace engine
