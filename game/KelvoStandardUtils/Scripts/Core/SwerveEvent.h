#pragma once

#include <engine/core/ListenerList.h>

namespace KelvoStandardUtils::Scripts::Core {

// The swerve controller's announcement: its accumulated value, 0 .. clampY.
class SwerveEvent : public engine::ListenerList<float> {};

}  // namespace KelvoStandardUtils::Scripts::Core
