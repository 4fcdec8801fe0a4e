/*
 * Builds services from the class table and hands them out by interface type. Awake maps each
 * marked class row to its one service interface, creates the eager services, then leaves a
 * callback with the async service that makes the boot object. ResolveService returns a running
 * service directly and sends a first request through InitService, which calls Create, registers
 * the result and then initializes it. _allServices holds what can be created, _runningServices
 * what has been, and _creating the services still under construction, which is how a circular
 * request is caught.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLocator.h"

#include <algorithm>
#include <stdexcept>

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Async/Interface/IAsyncService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Attribute/ServiceAttribute.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {
namespace {

engine::Ref<ServiceLocator>& instance() {
    static engine::Ref<ServiceLocator> locator;
    return locator;
}

bool& startupTrace() {
    static bool on = false;
    return on;
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ServiceLocator::ServiceLocator(const std::vector<ClassEntry>& table) : _table(&table) {}

// Carries over the base and the table pointer but not the mapped or running services, so a copy
// begins without them.
ServiceLocator::ServiceLocator(const ServiceLocator& other) : Script(other), _table(other._table) {}

ServiceLocator* ServiceLocator::Instance() {
    return instance().Get();
}

// For callers that cannot go on without a locator; Instance() returns null in the same case.
ServiceLocator& ServiceLocator::Running() {
    ServiceLocator* locator = Instance();
    if (!locator)
        throw std::logic_error(
            "ServiceLocator: no locator is running; InitServiceLocator::LoadMain() runs it from the start "
            "hook, "
            "before the first scene loads");
    return *locator;
}

// The flag is shared by the whole program and starts off, so it must be set before the locator's
// Awake to show the eager services being created.
void ServiceLocator::SetStartupTrace(bool on) {
    startupTrace() = on;
}

void ServiceLocator::Awake() {
    // Must come first: services created below may ask for others from Initialize(), and the layers
    // reach the locator through Running(), which throws while this reference is empty.
    instance() = this;
    MapServices();
    InitNotLazyServices();
    // The boot object is created from the async service's routine: if this locator is gone by
    // then (the World ended), there is nothing to boot.
    engine::Ref<ServiceLocator> self(this);
    // GetService also starts the async service here if the eager pass did not, for instance
    // because its row is marked lazy.
    GetService<Async::Interface::IAsyncService>()->WaitForSecond(0.0f, [self] {
        if (ServiceLocator* locator = self.Get()) locator->BootGame();
    });
}

// ---------------------------------------------------------------------------------------------
// Discovery and creation

void ServiceLocator::MapServices() {
    _allServices.clear();
    for (const ClassEntry& entry : *_table) {
        if (!entry.markers.service || entry.isInterface) continue;
        const std::vector<const ClassEntry*> interfaces = ServiceInterfacesOf(entry);
        if (interfaces.empty())
            throw std::runtime_error("ServiceLocator: " + entry.name + " have to derived from IService.");
        if (interfaces.size() > 1)
            throw std::runtime_error("ServiceLocator: " + entry.name +
                                     " have to contains IService only once.");
        const std::type_index serviceType = interfaces.front()->type;
        const bool known = std::any_of(_allServices.begin(), _allServices.end(),
                                       [&](const auto& mapped) { return mapped.first == serviceType; });
        // Lookups go by interface type alone, so a second class on the same interface could never
        // be reached; it stops start-up instead.
        if (known)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        interfaces.front()->fullName + " (" + entry.name + ")");
        // Keeps the address of the row, so the table must not grow or be reordered after mapping.
        _allServices.emplace_back(serviceType, &entry);
    }
}

// Matches by short name against the interface rows. For {"ISwerveService", "IService"}, the first
// counts if its row lists "IService", while IService counts only if its own row lists itself, so
// the usual result is one entry. A name without an interface row is skipped silently, which can
// end in the "have to derived" error above.
std::vector<const ClassEntry*> ServiceLocator::ServiceInterfacesOf(const ClassEntry& entry) const {
    std::vector<const ClassEntry*> found;
    for (const std::string& name : entry.interfaces)
        for (const ClassEntry& row : *_table)
            if (row.isInterface && row.name == name && Lists(row.interfaces, "IService")) {
                found.push_back(&row);
                // Stops at the first matching row, so a repeated interface row does not count
                // twice.
                break;
            }
    return found;
}

// Runs in table order; a service that an earlier one already started is passed over by the first
// check in InitService.
void ServiceLocator::InitNotLazyServices() {
    // By index: a service's Initialize may start others, but never maps new ones.
    for (std::size_t i = 0; i < _allServices.size(); ++i)
        if (!_allServices[i].second->markers.isLazy) InitService(_allServices[i].first);
}

void ServiceLocator::InitService(std::type_index serviceType) {
    if (_runningServices.contains(serviceType)) return;
    auto mapped = std::find_if(_allServices.begin(), _allServices.end(),
                               [&](const auto& entry) { return entry.first == serviceType; });
    if (mapped == _allServices.end())
        throw std::runtime_error("There is no registered service as " + SimpleName(serviceType) +
                                 ". Please make sure using " + Attribute::ServiceAttribute::kFullName +
                                 " on your service OR implement some interface which derived from IService");
    // Example: A's constructor asks for B, and B's constructor asks for A. A is in _creating but
    // not yet running, so this throws instead of recursing without end.
    if (std::find(_creating.begin(), _creating.end(), serviceType) != _creating.end())
        throw std::logic_error(
            "ServiceLocator: " + mapped->second->name +
            " asked for its own service while being constructed; ask from Initialize() instead");
    const ClassEntry& entry = *mapped->second;
    _creating.push_back(serviceType);
    RunningService running;
    try {
        running = Create(entry, serviceType);
    } catch (...) {
        // Without this, a later request after a failed construction would be reported as a
        // circular one.
        std::erase(_creating, serviceType);
        throw;
    }
    std::erase(_creating, serviceType);
    Interface::IService* service = running.service;
    // Registered before Initialize() so that a service asking for itself there, or two asking for
    // each other, find the running entry.
    _runningServices.emplace(serviceType, std::move(running));
    service->Initialize();
    // Comes after Initialize(), so if A starts B from there, B's line is printed before A's.
    Trace(entry.name + " created");
}

ServiceLocator::RunningService ServiceLocator::Create(const ClassEntry& entry, std::type_index serviceType) {
    RunningService running;
    void* object = nullptr;
    if (entry.isComponent && entry.createComponent) {
        engine::GameObject& holder = engine::GameObject::Create(entry.name);
        engine::Component& component = holder.AddComponent(entry.createComponent());
        engine::KeepAcrossScenes(holder);
        running.component = engine::Ref<engine::Component>(&component);
        // Must be the engine::Component pointer, because the row's casts turn the void* back into
        // exactly that type before going down to the class.
        object = &component;
    } else if (!entry.isComponent && entry.createPlain) {
        running.plain = entry.createPlain();
        object = running.plain.get();
    } else {
        throw std::logic_error("ServiceLocator: " + entry.name + " has no factory in the class table");
    }
    running.service = entry.asService ? entry.asService(object) : nullptr;
    if (!running.service)
        throw std::logic_error("ServiceLocator: " + entry.name + " is listed as implementing " +
                               SimpleName(serviceType) + " but the class table cannot reach it as IService");
    return running;
}

// ---------------------------------------------------------------------------------------------
// Lookup

Interface::IService* ServiceLocator::ResolveService(const Interface::ServiceRequest& request) {
    // Only interfaces are ever registered, so a running one needs no check (mediators ask every frame).
    if (_runningServices.contains(request.type)) return ServiceOf(request.type);
    // Checked before InitService so that a concrete class gets this message, not the one about a
    // missing registration.
    if (!IsInterface(request))
        throw std::runtime_error("ServiceLocator: GetService<T>() T have to be interface. " +
                                 SimpleName(request.type) + " is NOT interface");
    InitService(request.type);
    return ServiceOf(request.type);
}

Interface::IService* ServiceLocator::ServiceOf(std::type_index serviceType) const {
    const RunningService& running = _runningServices.at(serviceType);
    // A component service can only vanish if something destroyed its object: say so instead of
    // handing out a dead pointer.
    if (!running.plain && !running.component)
        throw std::logic_error("ServiceLocator: the object of the running service " +
                               SimpleName(serviceType) +
                               " was destroyed; services live as long as the program");
    return running.service;
}

bool ServiceLocator::IsInterface(const Interface::ServiceRequest& request) const {
    // The row decides when there is one: an abstract class listed as a class row is refused even
    // though isAbstract is true.
    if (const ClassEntry* row = RowOf(request.type)) return row->isInterface;
    return request.isAbstract;  // not in the table: a concrete class can never be an interface
}

const ClassEntry* ServiceLocator::RowOf(std::type_index type) const {
    for (const ClassEntry& entry : *_table)
        if (entry.type == type) return &entry;
    return nullptr;
}

std::string ServiceLocator::SimpleName(std::type_index type) const {
    const ClassEntry* row = RowOf(type);
    return row ? row->name : SimpleTypeName(type);
}

// ---------------------------------------------------------------------------------------------
// Boot

void ServiceLocator::BootGame() {
    std::vector<const ClassEntry*> boots;
    for (const ClassEntry& entry : *_table)
        if (entry.markers.bootGame) boots.push_back(&entry);
    if (boots.empty()) throw std::runtime_error("ServiceLocator: Add BootGameAttribute!");
    if (boots.size() > 1) throw std::runtime_error("ServiceLocator: Add BootGameAttribute once!");
    const ClassEntry& boot = *boots.front();
    // AddObjectAccess leaves createPlain empty for components, abstract classes and classes
    // without a default constructor.
    if (!boot.createPlain)
        throw std::logic_error("ServiceLocator: the boot class " + boot.name +
                               " needs a parameterless constructor and must not be a component");
    boot.createPlain();  // its constructor does the boot work; the object is not kept
    Trace(boot.name + " created");
}

void ServiceLocator::Trace(const std::string& what) const {
    if (startupTrace())
        engine::Console::Log("ServiceLocator: " + what + " (frame " +
                             std::to_string(engine::Time::frameCount()) + ")");
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
