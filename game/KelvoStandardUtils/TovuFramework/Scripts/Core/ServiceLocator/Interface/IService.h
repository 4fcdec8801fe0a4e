#pragma once

// IService: what every service of the framework is. The locator creates a service, registers it
// under its one service interface (an interface that extends IService) and then calls
// Initialize(), exactly once; a service may therefore ask for other services, or itself, from
// Initialize(). Service interfaces derive from IService virtually, so a class that wrongly
// implements two of them still has one IService.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Interface {

class IService {
public:
    virtual ~IService() = default;
    virtual void Initialize() = 0;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Interface
