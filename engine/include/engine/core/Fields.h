#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/SharedList.h"

// Fields: one declaration of a component's editor-set fields drives loading from data files,
// reference remapping on Instantiate and the debug dump.
//
//   template <class V> void Fields(V& v) { v("useLimit", useLimit); v("_text", _text); }
//
// A field may be a bool, int, unsigned, float, double, std::string, enum, glm::vec2/3/4,
// glm::quat, Color, Ref<T>, a record (a struct with its own Fields), a std::vector of any of
// these, or a listener list (ListenerList.h). A derived class lists its base's fields by calling
// Base::Fields(v) first.
namespace engine {

class GameObject;
class Object;
class FieldVisitor;

// Type-erased access to one Ref<T> field.
class RefField {
public:
    virtual ~RefField() = default;
    virtual Object* Get() const = 0;
    virtual bool Set(Object* target) = 0;                // false if target is not a T
    virtual Object* Pick(GameObject& object) const = 0;  // the object itself, or its first T
    virtual const char* TypeName() const = 0;
};

// Type-erased access to a std::vector field.
class ListField {
public:
    virtual ~ListField() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    virtual void VisitElement(std::size_t index, FieldVisitor& visitor) = 0;  // named "[index]"
};

// Type-erased access to a record (a struct with Fields).
class RecordField {
public:
    virtual ~RecordField() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

// The calls a listener list keeps from data files: target object path + operation name.
struct PersistentCall {
    Ref<GameObject> target;
    std::string method;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(const char* name, T& field);

    // The primitives every visitor implements.
    virtual void Value(const char* name, bool& value) = 0;
    virtual void Value(const char* name, int& value) = 0;
    virtual void Value(const char* name, unsigned& value) = 0;
    virtual void Value(const char* name, float& value) = 0;
    virtual void Value(const char* name, double& value) = 0;
    virtual void Value(const char* name, std::string& value) = 0;
    virtual void Value(const char* name, glm::vec2& value) = 0;
    virtual void Value(const char* name, glm::vec3& value) = 0;
    virtual void Value(const char* name, glm::vec4& value) = 0;
    virtual void Value(const char* name, glm::quat& value) = 0;
    virtual void Value(const char* name, Color& value) = 0;
    virtual void Enum(const char* name, long long& value) = 0;
    virtual void Reference(const char* name, RefField& ref) = 0;
    virtual void List(const char* name, ListField& list) = 0;
    virtual void Record(const char* name, RecordField& record) = 0;
    virtual void Listeners(const char* name, std::vector<PersistentCall>& calls) = 0;

    // A visitor that only re-aims Refs at a copy's objects says no: a shared list (SharedList.h)
    // is then left shared. Every other visitor reaches it as a list of the component's own.
    virtual bool VisitsSharedLists() const { return true; }
};

namespace detail {

template <class T>
class RefFieldOf final : public RefField {
public:
    explicit RefFieldOf(Ref<T>& ref) : ref_(ref) {}
    Object* Get() const override { return ref_.Get(); }
    bool Set(Object* target) override {
        if (!target) return ref_.Reset(), true;
        T* t = dynamic_cast<T*>(target);
        if (!t) return false;
        ref_ = Ref<T>(t);
        return true;
    }
    Object* Pick(GameObject& object) const override;
    const char* TypeName() const override { return typeid(T).name(); }

private:
    Ref<T>& ref_;
};

template <class E>
class ListFieldOf final : public ListField {
public:
    explicit ListFieldOf(std::vector<E>& list) : list_(list) {}
    std::size_t size() const override { return list_.size(); }
    void resize(std::size_t n) override { list_.resize(n); }
    void VisitElement(std::size_t index, FieldVisitor& visitor) override {
        // Copying a member visits a few dozen elements; their names are written in place.
        char name[24] = "[";
        char* end = std::to_chars(name + 1, name + sizeof name - 2, index).ptr;
        end[0] = ']';
        end[1] = '\0';
        if constexpr (std::is_same_v<E, bool>) {
            bool value = list_[index];
            visitor(name, value);
            list_[index] = value;
        } else {
            visitor(name, list_[index]);
        }
    }

private:
    std::vector<E>& list_;
};

template <class R>
class RecordFieldOf final : public RecordField {
public:
    explicit RecordFieldOf(R& record) : record_(record) {}
    void VisitFields(FieldVisitor& visitor) override { record_.Fields(visitor); }

private:
    R& record_;
};

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

template <class T>
concept PersistentListenerList = requires(T& t) {
    t.persistentCalls();
};

}  // namespace detail

template <class T>
void FieldVisitor::operator()(const char* name, T& field) {
    if constexpr (std::is_enum_v<T>) {
        long long value = static_cast<long long>(field);
        Enum(name, value);
        field = static_cast<T>(value);
    } else if constexpr (requires { typename T::SharedElement; }) {
        if (VisitsSharedLists()) (*this)(name, field.edit());
    } else if constexpr (detail::IsVector<T>::value) {
        detail::ListFieldOf<typename T::value_type> list(field);
        List(name, list);
    } else if constexpr (requires { typename T::RefTarget; }) {
        detail::RefFieldOf<typename T::RefTarget> ref(field);
        Reference(name, ref);
    } else if constexpr (detail::PersistentListenerList<T>) {
        Listeners(name, field.persistentCalls());
    } else if constexpr (HasFields<T>) {
        detail::RecordFieldOf<T> record(field);
        Record(name, record);
    } else {
        Value(name, field);
    }
}

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
engine::Object* engine::detail::RefFieldOf<T>::Pick(GameObject& object) const {
    if constexpr (std::is_same_v<T, GameObject>)
        return &object;
    else
        return object.GetComponent<T>();
}
