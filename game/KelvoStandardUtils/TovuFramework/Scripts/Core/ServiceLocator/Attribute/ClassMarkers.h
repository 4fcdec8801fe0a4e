#pragma once

#include <string>

// ClassMarkers: what the framework's markers say about one class row (ClassEntry.h). Each marker
// class (ServiceAttribute, BootGameAttribute, BindEventAttribute) fills its part through Markers();
// a row without markers is never discovered by the locator or the command service.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Attribute {

struct ClassMarkers {
    bool service = false;   // a service the locator creates
    bool isLazy = false;    // ... on first request instead of at start-up
    bool bootGame = false;  // the boot class, created a frame after the services
    std::string bindEvent;  // a command class run when this event name fires
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Attribute
