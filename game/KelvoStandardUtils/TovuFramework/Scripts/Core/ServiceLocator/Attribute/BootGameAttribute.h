#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Attribute/ClassMarkers.h"

// BootGameAttribute: marks the one boot class, which the locator creates a frame or more after
// the eager services, with its parameterless constructor, and does not keep.
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Attribute {

class BootGameAttribute {
public:
    ClassMarkers Markers() const {
        ClassMarkers markers;
        markers.bootGame = true;
        return markers;
    }
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Attribute
