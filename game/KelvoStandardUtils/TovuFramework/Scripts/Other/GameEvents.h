#pragma once

#include <string>

namespace KelvoStandardUtils::TovuFramework::Scripts::Other {

// The framework's event names.
class GameEvents {
public:
    GameEvents() = delete;
    static inline const std::string ON_SWERVE = "ON_SWERVE";  // payload: SwerveEvent
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Other
