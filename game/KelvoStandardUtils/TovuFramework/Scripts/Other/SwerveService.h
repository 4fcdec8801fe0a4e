#pragma once

#include <engine/core/Script.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/BaseMonoService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/ISwerveService.h"

// SwerveService: every frame while the pointer is held (and canSwerve is on), moves its own
// object along x by the pointer's horizontal movement (pixels) x swerveSpeed x deltaTime, keeps
// the local x within -clampX .. clampX, and fires "ON_SWERVE" with the new local position — also
// when the pointer did not move. A press takes the pointer's x as the reference; a reference of
// exactly 0 is retaken every frame, so a drag held at the left edge moves nothing.
//
// The locator's instance has every field at its zero value, so it stays off until code or a data
// file sets canSwerve. Firing before anything subscribed to "ON_SWERVE" is the dispatcher's
// missing-name error, written to the console from Update.
namespace KelvoStandardUtils::TovuFramework::Scripts::Other {

class SwerveService : public engine::Script<SwerveService, Core::ServiceLocator::BaseMonoService>,
                      public virtual ISwerveService {
public:
    template <class V>
    void Fields(V& v) {
        v("canSwerve", canSwerve);
        v("lastPosition", lastPosition);
        v("swerveSpeed", swerveSpeed);
        v("clampX", clampX);
    }

    void Awake() override;  // a negative clampX from a data file becomes 0, with a warning
    void Update() override { Swerve(); }
    float LastPosition() const override { return lastPosition; }
    void Initialize() override {}

    bool canSwerve = false;
    float lastPosition = 0.0f;  // pixels
    float swerveSpeed = 0.0f;   // world units per pixel per second
    float clampX = 0.0f;        // world units either side of 0

private:
    void Swerve();
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Other
