#pragma once

#include <engine/core/Script.h>

#include "KelvoStandardUtils/Scripts/Core/FramePhaseActions.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Async/Interface/IAsyncService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/BaseMonoService.h"

// AsyncService (framework): the async service the locator creates at start-up on its own object
// "AsyncService", kept across scene loads; its routines therefore survive scene changes too. It
// runs the frame-step queue in Update, the late queue in LateUpdate and the physics queue in
// FixedUpdate (see FramePhaseActions for the rules both async services share).
namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Async::Service {

class AsyncService : public engine::Script<AsyncService, ServiceLocator::BaseMonoService>,
                     public virtual Interface::IAsyncService {
public:
    KelvoStandardUtils::Scripts::Core::WaitHandle WaitForSecond(float seconds, Action onComplete) override {
        return _phases.WaitForSecond(*this, seconds, std::move(onComplete));
    }
    void ExecuteCoroutine(engine::Routine action) override {
        _phases.ExecuteCoroutine(*this, std::move(action));
    }
    void ExecuteInFixedUpdate(Action action) override { _phases.ExecuteInFixedUpdate(std::move(action)); }
    void ExecuteInUpdate(Action action) override { _phases.ExecuteInUpdate(std::move(action)); }
    void ExecuteInLateUpdate(Action action) override { _phases.ExecuteInLateUpdate(std::move(action)); }
    void Initialize() override {}

    void FixedUpdate() override { _phases.RunFixedUpdate(); }
    void Update() override { _phases.RunUpdate(); }
    void LateUpdate() override { _phases.RunLateUpdate(); }

private:
    KelvoStandardUtils::Scripts::Core::FramePhaseActions _phases;
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Core::Async::Service
