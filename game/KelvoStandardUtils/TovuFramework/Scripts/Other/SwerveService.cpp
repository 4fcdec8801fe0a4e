/*
 * Turns the held pointer's travel since the last frame into a clamped sideways move, then
 * publishes the result. Awake repairs the clamp range that Swerve relies on.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/SwerveService.h"

#include <algorithm>
#include <memory>

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>

#include "KelvoStandardUtils/Scripts/Core/FloatText.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/GameEvents.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/SwerveEvent.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Other {

void SwerveService::Awake() {
    if (clampX >= 0.0f) return;
    engine::Console::LogWarning("SwerveService on " + gameObject().Path() + ": clampX " +
                                KelvoStandardUtils::Scripts::Core::FloatText(clampX) +
                                " is negative; using 0");
    clampX = 0.0f;
}

void SwerveService::Swerve() {
    if (!canSwerve) return;
    const float pointerX = engine::Input::mousePosition().x;
    if (engine::Input::GetMouseButtonDown(0)) lastPosition = pointerX;
    if (!engine::Input::GetMouseButton(0)) return;
    if (lastPosition == 0.0f) lastPosition = pointerX;
    // Example: x going from 400 to 420 at swerveSpeed 0.5 and deltaTime 0.02 gives 20 * 0.5 * 0.02
    // = 0.2 units.
    const float delta = (pointerX - lastPosition) * swerveSpeed * engine::Time::deltaTime();
    glm::vec3 position = transform().localPosition() + glm::vec3(1.0f, 0.0f, 0.0f) * delta;
    // Needs clampX >= 0: with -2 the result would be -2 for every x. Code that sets clampX after
    // Awake must keep to this.
    position.x = std::min(std::max(position.x, -clampX), clampX);
    transform().SetLocalPosition(position);
    lastPosition = pointerX;
    Fire(GameEvents::ON_SWERVE, std::make_shared<SwerveEvent>(position));
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Other
