#pragma once

#include "KelvoStandardUtils/Scripts/Core/FramePhaseActions.h"
#include "KelvoStandardUtils/Scripts/Core/Singleton.h"

// AsyncService (core): the scene-singleton twin of the framework's async service, reached through
// AsyncService::Instance() instead of the locator; same operations, same rules
// (FramePhaseActions). It lives as long as its scene object.
namespace KelvoStandardUtils::Scripts::Core {

class AsyncService : public Singleton<AsyncService> {
public:
    using Action = FramePhaseActions::Action;

    WaitHandle WaitForSecond(float seconds, Action onComplete) {
        return _phases.WaitForSecond(*this, seconds, std::move(onComplete));
    }
    void ExecuteCoroutine(engine::Routine action) { _phases.ExecuteCoroutine(*this, std::move(action)); }
    void ExecuteInFixedUpdate(Action action) { _phases.ExecuteInFixedUpdate(std::move(action)); }
    void ExecuteInUpdate(Action action) { _phases.ExecuteInUpdate(std::move(action)); }
    void ExecuteInLateUpdate(Action action) { _phases.ExecuteInLateUpdate(std::move(action)); }

    void FixedUpdate() override { _phases.RunFixedUpdate(); }
    void Update() override { _phases.RunUpdate(); }
    void LateUpdate() override { _phases.RunLateUpdate(); }

private:
    FramePhaseActions _phases;
};

}  // namespace KelvoStandardUtils::Scripts::Core
