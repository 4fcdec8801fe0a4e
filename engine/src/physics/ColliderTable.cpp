#include "physics/ColliderTable.h"

#include <algorithm>

namespace engine {
namespace {

struct Table {
    std::vector<Collider*> colliders;  // null where one was removed, until All() closes the gap
    std::size_t removed = 0;
    std::uint64_t version = 0;
};

// Never destroyed: colliders of a World kept in a static may outlive any static table.
Table& table() {
    static Table* t = new Table;
    return *t;
}

}  // namespace

void ColliderTable::Add(Collider& collider) {
    Table& t = table();
    collider.tableIndex_ = t.colliders.size();
    t.colliders.push_back(&collider);
    ++t.version;
}

void ColliderTable::Remove(Collider& collider) {
    Table& t = table();
    t.colliders[collider.tableIndex_] = nullptr;
    ++t.removed;
    ++t.version;
}

const std::vector<Collider*>& ColliderTable::All() {
    Table& t = table();
    if (t.removed == 0) return t.colliders;
    std::erase(t.colliders, nullptr);
    for (std::size_t i = 0; i < t.colliders.size(); ++i)
        t.colliders[i]->tableIndex_ = i;
    t.removed = 0;
    return t.colliders;
}

std::uint64_t ColliderTable::version() {
    return table().version;
}

}  // namespace engine
