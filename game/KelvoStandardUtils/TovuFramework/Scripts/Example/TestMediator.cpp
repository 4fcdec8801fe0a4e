/*
 * Ties one listener to the component's enabled time; OnDisable names the same event, object and
 * method as OnEnable, so the two must be changed together.
 */
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/TestMediator.h"

namespace KelvoStandardUtils::TovuFramework::Scripts::Example {

void TestMediator::OnEnable() {
    Subscribe("BindExample", Core::Event::Interface::Listener::Of(this, &TestMediator::OnProcess));
}

void TestMediator::OnDisable() {
    Unsubscribe("BindExample", Core::Event::Interface::Listener::Of(this, &TestMediator::OnProcess));
}

void TestMediator::OnProcess(const Core::Event::Interface::EventPtr&) {
    LogWarning("TestMediator.OnProcess");
}

}  // namespace KelvoStandardUtils::TovuFramework::Scripts::Example
