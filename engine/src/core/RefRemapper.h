#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

// RefRemapper: after a tree is copied, points every Ref of the copies that aimed inside the
// original tree at the matching copy. References to outside objects stay as they were.
//
// The pairs are gathered in a list, sorted once and searched: a level copies thousands of
// objects in the frame that builds it, and a node of a hash map for each was a heap allocation
// each. The list is the caller's (`kept`), so its room outlives one copy.
namespace engine {

class RefRemapper final : public FieldVisitor {
public:
    using Pairs = std::vector<std::pair<const Object*, Object*>>;

    explicit RefRemapper(Pairs& kept) : map_(kept) { map_.clear(); }
    ~RefRemapper() override { map_.clear(); }
    RefRemapper(const RefRemapper&) = delete;
    RefRemapper& operator=(const RefRemapper&) = delete;

    // Every original is mapped once, before the first Apply.
    void Map(const Object& original, Object& copy) { map_.emplace_back(&original, &copy); }

    void Apply(GameObject& root) {
        std::sort(map_.begin(), map_.end());
        Visit(root);
    }

    void Value(const char*, bool&) override {}
    void Value(const char*, int&) override {}
    void Value(const char*, unsigned&) override {}
    void Value(const char*, float&) override {}
    void Value(const char*, double&) override {}
    void Value(const char*, std::string&) override {}
    void Value(const char*, glm::vec2&) override {}
    void Value(const char*, glm::vec3&) override {}
    void Value(const char*, glm::vec4&) override {}
    void Value(const char*, glm::quat&) override {}
    void Value(const char*, Color&) override {}
    void Enum(const char*, long long&) override {}
    void Reference(const char*, RefField& ref) override {
        if (Object* copy = CopyOf(ref.Get())) ref.Set(copy);
    }
    void List(const char*, ListField& list) override {
        for (std::size_t i = 0; i < list.size(); ++i)
            list.VisitElement(i, *this);
    }
    void Record(const char*, RecordField& record) override { record.VisitFields(*this); }
    // A shared list holds data and assets, never the copied tree's objects: it stays shared.
    bool VisitsSharedLists() const override { return false; }
    void Listeners(const char*, std::vector<PersistentCall>& calls) override {
        for (auto& call : calls)
            if (Object* copy = CopyOf(call.target.Get()))
                call.target = Ref<GameObject>(static_cast<GameObject*>(copy));
    }

private:
    void Visit(GameObject& object) {
        for (const auto& c : object.components())
            c->VisitFields(*this);
        for (Transform* child : object.transform().children())
            Visit(child->gameObject());
    }
    Object* CopyOf(const Object* original) const {
        if (!original) return nullptr;
        const auto at = std::lower_bound(map_.begin(), map_.end(), original,
                                         [](const auto& pair, const Object* o) { return pair.first < o; });
        return at != map_.end() && at->first == original ? at->second : nullptr;
    }

    Pairs& map_;  // (original, copy), sorted by original once Apply begins
};

}  // namespace engine
