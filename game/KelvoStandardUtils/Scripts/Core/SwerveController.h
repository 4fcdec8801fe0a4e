#pragma once

#include "KelvoStandardUtils/Scripts/Core/Singleton.h"
#include "KelvoStandardUtils/Scripts/Core/SwerveEvent.h"

// SwerveController: steering by vertical drag. Every physics step while the pointer is held (and
// canSwerve is on) it adds the pointer's vertical movement (pixels) x swerveSpeed x the step
// length to its value, keeps the value within 0 .. clampY, and hands it to OnSwerveChanged. The
// value never resets: it carries over from one drag to the next. A press takes the pointer's y
// as the reference; a reference of exactly 0 is retaken every step, so a drag held at the bottom
// edge moves nothing.
//
// A press counts when the physics step sees the press flag or when Update saw it since the last
// physics step: a frame may have no physics step, and the flag alone would then be missed and the
// new drag measured from where the last one ended.
namespace KelvoStandardUtils::Scripts::Core {

class SwerveController : public Singleton<SwerveController> {
public:
    template <class V>
    void Fields(V& v) {
        v("canSwerve", canSwerve);
        v("swerveSpeed", swerveSpeed);
        v("clampY", clampY);
        v("OnSwerveChanged", OnSwerveChanged);
    }

    void Awake() override;  // a negative clampY from a data file becomes 0, with a warning
    void Update() override;
    void FixedUpdate() override { Swerve(); }

    bool canSwerve = true;
    float swerveSpeed = 0.5f;  // value per pixel per second
    float clampY = 120.0f;     // upper bound of the value
    SwerveEvent OnSwerveChanged;

private:
    void Swerve();

    float _currentDuration = 0.0f;  // the accumulated, clamped value
    float lastPosition = 0.0f;      // pointer y (pixels) at the previous step of the drag; 0: none yet
    bool _pressPending = false;     // a press seen in Update, not yet taken by a physics step
    unsigned long long _pressTakenInFrame = 0;  // a physics step of this frame already took the press
};

}  // namespace KelvoStandardUtils::Scripts::Core
