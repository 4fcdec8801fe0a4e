#pragma once

#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

// RefRemapper: after a tree is copied, points every Ref of the copies that aimed inside the
// original tree at the matching copy. References to outside objects stay as they were.
namespace engine {

class RefRemapper final : public FieldVisitor {
public:
    void Map(const Object& original, Object& copy) { map_[&original] = &copy; }

    void Apply(GameObject& root) {
        for (const auto& c : root.components())
            c->VisitFields(*this);
        for (Transform* child : root.transform().children())
            Apply(child->gameObject());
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
        if (auto it = map_.find(ref.Get()); it != map_.end()) ref.Set(it->second);
    }
    void List(const char*, ListField& list) override {
        for (std::size_t i = 0; i < list.size(); ++i)
            list.VisitElement(i, *this);
    }
    void Record(const char*, RecordField& record) override { record.VisitFields(*this); }
    void Listeners(const char*, std::vector<PersistentCall>& calls) override {
        for (auto& call : calls)
            if (auto it = map_.find(call.target.Get()); it != map_.end())
                call.target = Ref<GameObject>(static_cast<GameObject*>(it->second));
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
