#pragma once

#include <glm/glm.hpp>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEvent.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Other {

// The payload of "ON_SWERVE": the swerving object's new local position.
class SwerveEvent : public Core::Event::Interface::IEvent {
public:
    SwerveEvent() = default;
    explicit SwerveEvent(const glm::vec3& value) : Value(value) {}

    glm::vec3 Value{0.0f};
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Other
