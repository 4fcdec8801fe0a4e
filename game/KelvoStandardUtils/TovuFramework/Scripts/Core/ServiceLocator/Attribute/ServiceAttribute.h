#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Attribute/ClassMarkers.h"

// ServiceAttribute: the service marker of a class row. A class is a service only when its own
// row carries it; the locator creates an eager service at start-up and a lazy one on its first
// request.
//
//   Component<SwerveService>("SwerveService", "...", {"ISwerveService", "IService"},
//                            ServiceAttribute().Markers()),
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Attribute {

class ServiceAttribute {
public:
    static constexpr const char* kFullName =
        "KelvoStandardUtils.TovuFramework.Scripts.Core.ServiceLocator.Attribute.ServiceAttribute";

    explicit ServiceAttribute(bool isLazy = false) : _isLazy(isLazy) {}

    bool IsLazy() const { return _isLazy; }
    ClassMarkers Markers() const {
        ClassMarkers markers;
        markers.service = true;
        markers.isLazy = _isLazy;
        return markers;
    }

private:
    bool _isLazy = false;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::ServiceLocator::Attribute
