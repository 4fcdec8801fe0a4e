#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

// Script<Derived, Base>: the base every game component derives through.
//
//   class Door : public engine::Script<Door> {                    // a Behaviour
//   public:
//       template <class V> void Fields(V& v) { v("openTime", openTime); }
//       float openTime = 0.5f;
//   };
//   class Sensor : public engine::Script<Sensor, engine::Component> { ... };  // plain data component
//
// It gives the class what the engine needs from every component without repeating it: a copy
// for Instantiate (through Derived's copy constructor — Refs are copied as they are and remapped
// afterwards), the field visit through Derived::Fields, and the class name from the registry
// (ComponentRegistry.h). A class without fields simply declares no Fields.
namespace engine {

const char* RegisteredClassName(const Component& component);

template <class Derived, class Base = Behaviour>
class Script : public Base {
public:
    const char* ClassName() const override { return RegisteredClassName(*this); }
    Component* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    void VisitFields(FieldVisitor& visitor) override { static_cast<Derived&>(*this).Fields(visitor); }

    template <class V>
    void Fields(V&) {}

protected:
    Script() = default;
    Script(const Script&) = default;
};

}  // namespace engine
