#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ClassEntry.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IServiceLayer.h"

// ServiceLocator: the root of the service framework. It finds the service classes in the class
// table it is given (ClassEntry.h; the game's is game/ClassTable.cpp), creates them, and hands
// them out by their service interface. The table stays its maker's and must outlive the locator.
//
// Creation step (Awake — InitServiceLocator::LoadMain runs it before the first scene loads):
//   1. Instance() becomes this locator;
//   2. discovery: every row carrying the service marker, in table order, is mapped from its one
//      interface that extends IService to the class;
//   3. every eager (not lazy) service is created, registered and initialised, in that order;
//   4. BootGame is handed to the async service as WaitForSecond(0, ...), so the one class with
//      the boot marker is created on a later frame.
// An error in steps 2-4 (texts below) ends the step there; what was mapped stays requestable.
// The engine writes an error escaping Awake or a routine to the console; errors of GetService
// and InitService reach their caller.
//
// Ownership: the locator owns the plain services; each component service lives on its own
// object, named after its class and kept across scene loads. Nothing is ever unregistered.
// Main thread only.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator {

class ServiceLocator : public engine::Script<ServiceLocator>, public virtual Interface::IServiceLayer {
public:
    explicit ServiceLocator(const std::vector<ClassEntry>& table);
    ServiceLocator(const ServiceLocator& other);  // a fresh locator on the same table

    static ServiceLocator* Instance();  // the locator created last, null once it is destroyed
    static ServiceLocator& Running();   // Instance(), or throws when none runs

    void Awake() override;

    // Throws "ServiceLocator: GetService<T>() T have to be interface. <T> is NOT interface" for a
    // class, and InitService's error for an interface without a discovered class.
    Interface::IService* ResolveService(const Interface::ServiceRequest& request) override;
    // Creates, registers and initialises the service of one interface; nothing if it runs.
    // Throws "There is no registered service as <T>. Please make sure using <ServiceAttribute's
    // full name> on your service OR implement some interface which derived from IService".
    void InitService(std::type_index serviceType);

    const std::vector<ClassEntry>& table() const { return *_table; }

    // Start-up trace: when on, each service creation and the boot write one console line with
    // the frame number ("ServiceLocator: SwerveService created (frame 0)"), whatever the
    // logger's level — the logger itself is one of the services being created.
    static void SetStartupTrace(bool on);

private:
    struct RunningService {
        Interface::IService* service = nullptr;
        engine::Ref<engine::Component> component;  // component services: their own object's component
        std::shared_ptr<void> plain;               // plain services: owned here
    };

    void MapServices();
    void InitNotLazyServices();
    void BootGame();

    const ClassEntry* RowOf(std::type_index type) const;
    std::string SimpleName(std::type_index type) const;
    bool IsInterface(const Interface::ServiceRequest& request) const;
    std::vector<const ClassEntry*> ServiceInterfacesOf(const ClassEntry& entry) const;
    RunningService Create(const ClassEntry& entry, std::type_index serviceType);
    Interface::IService* ServiceOf(std::type_index serviceType) const;
    void Trace(const std::string& what) const;

    const std::vector<ClassEntry>* _table;
    std::vector<std::pair<std::type_index, const ClassEntry*>> _allServices;  // in discovery order
    std::unordered_map<std::type_index, RunningService> _runningServices;
    std::vector<std::type_index> _creating;  // services being constructed right now
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator
