#pragma once

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IService.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Other {

// ISwerveService: the framework's sideways-drag input.
class ISwerveService : public virtual Core::ServiceLocator::Interface::IService {
public:
    // The pointer's horizontal screen position (pixels) at the previous frame of the drag;
    // 0 until a reference has been taken.
    virtual float LastPosition() const = 0;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Other
