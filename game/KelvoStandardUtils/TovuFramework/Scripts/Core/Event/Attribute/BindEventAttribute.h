#pragma once

#include <string>
#include <utility>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Attribute/ClassMarkers.h"

// BindEventAttribute: binds a command class to an event name. The command service subscribes to
// that name at start-up and, on every firing, runs a fresh instance of the class with the
// payload.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Attribute {

class BindEventAttribute {
public:
    explicit BindEventAttribute(std::string eventName) : _eventName(std::move(eventName)) {}

    const std::string& EventName() const { return _eventName; }
    ServiceLocator::Attribute::ClassMarkers Markers() const {
        ServiceLocator::Attribute::ClassMarkers markers;
        markers.bindEvent = _eventName;
        return markers;
    }

private:
    std::string _eventName;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Event::Attribute
