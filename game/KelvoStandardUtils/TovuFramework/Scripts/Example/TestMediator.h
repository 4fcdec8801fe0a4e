#pragma once

#include <engine/core/Script.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/View/BaseMediator.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

// Sample mediator: while enabled, warns "TestMediator.OnProcess" whenever "BindExample" fires.
class TestMediator : public engine::Script<TestMediator, Core::View::BaseMediator> {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnProcess(const Core::Event::Interface::EventPtr& e);
};

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
