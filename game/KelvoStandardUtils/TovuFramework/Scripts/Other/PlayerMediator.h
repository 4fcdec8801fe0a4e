#pragma once

#include <engine/core/Script.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/View/BaseMediator.h"

// PlayerMediator: puts its object where the swerve service's object went. It listens to
// "ON_SWERVE" while enabled, sets its world position to each SwerveEvent's value (other payloads
// are ignored) and writes the service's LastPosition() to the console.
namespace KelvoStandardUtils::TovuFramework::Scripts::Other {

class PlayerMediator : public engine::Script<PlayerMediator, Core::View::BaseMediator> {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnSwerve(const Core::Event::Interface::EventPtr& obj);
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Other
