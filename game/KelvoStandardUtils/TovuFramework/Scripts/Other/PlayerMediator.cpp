/*
 * Follows swerve events while enabled: each matching payload moves this object, then the service
 * is looked up for the pointer position to log.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/PlayerMediator.h"

#include <engine/core/Console.h>
#include <engine/core/Transform.h>

#include "KelvoStandardUtils/Scripts/Core/FloatText.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/GameEvents.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/ISwerveService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/SwerveEvent.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Other {

void PlayerMediator::OnEnable() {
    Subscribe(GameEvents::ON_SWERVE, Core::Event::Interface::Listener::Of(this, &PlayerMediator::OnSwerve));
}

void PlayerMediator::OnDisable() {
    Unsubscribe(GameEvents::ON_SWERVE, Core::Event::Interface::Listener::Of(this, &PlayerMediator::OnSwerve));
}

void PlayerMediator::OnSwerve(const Core::Event::Interface::EventPtr& obj) {
    const auto* swerve = dynamic_cast<const SwerveEvent*>(obj.get());
    // The cast also gives null for a null payload, so the position is never set from a missing
    // value.
    if (!swerve) return;
    transform().SetPosition(swerve->Value);
    // SwerveService stores the pointer's x before it fires, so this value already includes the
    // movement that raised the event.
    engine::Console::Log(
        KelvoStandardUtils::Scripts::Core::FloatText(GetService<ISwerveService>()->LastPosition()));
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Other
