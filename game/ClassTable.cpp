#include "ClassTable.h"

#include <engine/ComponentRegistry.h>

// Includes, one block per subsystem (keep each block sorted).
// -- game shell

// -- drawing and recognition

// -- service framework

// -- core utilities

namespace {

template <class T>
ClassEntry Component(std::string name, std::string fullName, std::vector<std::string> interfaces = {},
                     ClassMarkers markers = {}) {
    return ClassEntry{std::move(name),       std::move(fullName), typeid(T), true, std::move(interfaces),
                      std::move(markers),    [] { return std::unique_ptr<engine::Component>(new T()); }};
}

template <class T>
ClassEntry Plain(std::string name, std::string fullName, std::vector<std::string> interfaces = {},
                 ClassMarkers markers = {}) {
    return ClassEntry{std::move(name), std::move(fullName), typeid(T), false, std::move(interfaces),
                      std::move(markers), nullptr};
}

std::vector<ClassEntry> MakeTable() {
    return {
        // -- game shell

        // -- drawing and recognition

        // -- service framework

        // -- core utilities

    };
}

}  // namespace

const std::vector<ClassEntry>& GameClassTable() {
    static const std::vector<ClassEntry> table = MakeTable();
    return table;
}

void RegisterGameClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const ClassEntry& entry : GameClassTable())
        if (entry.isComponent) engine::ComponentRegistry::Register(entry.name, entry.type, entry.createComponent);
}

std::string FullTypeName(std::type_index type) {
    for (const ClassEntry& entry : GameClassTable())
        if (entry.type == type) return entry.fullName;
    return type.name();
}
