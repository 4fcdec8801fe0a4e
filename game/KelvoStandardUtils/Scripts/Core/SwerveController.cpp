/*
 * Turns vertical drags into a clamped value and announces it to listeners. Update only notes
 * presses; Swerve, run by the physics step, consumes them and accumulates movement. The frame
 * number they share keeps a press from being taken again in a later frame.
 */
#include "KelvoStandardUtils/Scripts/Core/SwerveController.h"

#include <algorithm>

#include <engine/core/Console.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>

#include "KelvoStandardUtils/Scripts/Core/FloatText.h"

namespace KelvoStandardUtils::Scripts::Core {

void SwerveController::Awake() {
    if (clampY >= 0.0f) return;
    engine::Console::LogWarning("SwerveController on " + gameObject().Path() + ": clampY " +
                                FloatText(clampY) + " is negative; using 0");
    clampY = 0.0f;
}

void SwerveController::Update() {
    const bool takenThisFrame = _pressTakenInFrame == engine::Time::frameCount();
    if (canSwerve && engine::Input::GetMouseButtonDown(0) && !takenThisFrame) _pressPending = true;
}

void SwerveController::Swerve() {
    if (!canSwerve) {
        _pressPending = false;
        return;
    }
    const float pointerY = engine::Input::mousePosition().y;
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    if (pressed) _pressTakenInFrame = engine::Time::frameCount();
    if (pressed || _pressPending) lastPosition = pointerY;
    _pressPending = false;
    // The pending press is cleared before this return, so a click released before the step leaves
    // nothing behind.
    if (!engine::Input::GetMouseButton(0)) return;
    if (lastPosition == 0.0f) lastPosition = pointerY;
    // A 100 pixel move at speed 0.5 over a 0.02 s step adds 1.
    _currentDuration += (pointerY - lastPosition) * swerveSpeed * engine::Time::deltaTime();
    _currentDuration = std::min(std::max(_currentDuration, 0.0f), clampY);
    lastPosition = pointerY;
    OnSwerveChanged.Invoke(_currentDuration);
}

}  // namespace KelvoStandardUtils::Scripts::Core
