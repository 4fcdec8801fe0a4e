/*
 * Checks the event dispatcher service inside the running framework: how listeners join and leave a
 * named event, what happens to one added in the middle of a fire, what an unknown name does, and
 * how a mediator component follows its enabled state. The fixture starts the framework on the
 * game's class table and fetches the dispatcher before each test body. Ear objects keep the
 * payloads they receive, so calls can be counted; the mediator's calls are counted through the
 * captured console.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventDispatcherService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/ExampleEvent.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/TestMediator.h"
#include "ServiceFrameworkFixture.h"

namespace {

using fw::Core::Event::Interface::EventPtr;
using fw::Core::Event::Interface::IEventDispatcherService;
using fw::Core::Event::Interface::Listener;

// A receiver that notes every payload it hears; it can subscribe a second receiver while it is
// being called.
struct Ear {
    void Hear(const EventPtr& e) {
        heard.push_back(e);
        if (alsoSubscribe) dispatcher->Subscribe(name, Listener::Of(alsoSubscribe, &Ear::Hear));
        // Cleared so that the second receiver is added just once. Otherwise the second fire would
        // add it again and a third would reach it twice.
        alsoSubscribe = nullptr;
    }
    std::vector<EventPtr> heard;
    IEventDispatcherService* dispatcher = nullptr;
    std::string name;
    Ear* alsoSubscribe = nullptr;
};

class ServiceEventDispatcherTest : public ServiceFrameworkTest {
protected:
    // Start has to come first, because Service asks the running locator.
    ServiceEventDispatcherTest() {
        Start();
        events = Service<IEventDispatcherService>();
    }

    static std::string FireError(const std::string& name) {
        return "EventDispatcherService : Fire event error! There is no event group called like : " + name;
    }

    IEventDispatcherService* events = nullptr;
};

// One listener subscribed twice is called twice, and a single Unsubscribe removes both entries.
// Each Listener::Of call makes a new value, so the match has to rest on the receiver and the
// method.
TEST_F(ServiceEventDispatcherTest, ListenersAddTwiceAndLeaveTogether) {
    Ear ear;
    const auto payload = std::make_shared<fw::Example::ExampleEvent>();
    events->Subscribe("Jump", Listener::Of(&ear, &Ear::Hear));
    events->Subscribe("Jump", Listener::Of(&ear, &Ear::Hear));
    events->Fire("Jump", payload);
    ASSERT_EQ(ear.heard.size(), 2u);
    EXPECT_EQ(ear.heard[0], payload);

    events->Unsubscribe("Jump", Listener::Of(&ear, &Ear::Hear));
    events->Fire("Jump", nullptr);  // the name stays known with nobody listening
    // Nobody is left to remove, yet the name is known, so this must not throw; an exception here
    // would fail the test.
    events->Unsubscribe("Jump", Listener::Of(&ear, &Ear::Hear));
    EXPECT_EQ(ear.heard.size(), 2u);
}

// The first fire reaches only the first receiver, which adds the second while being called. The
// next fire reaches both, which gives two payloads and one.
TEST_F(ServiceEventDispatcherTest, AListenerAddedDuringAFireHearsFromTheNextOne) {
    Ear first, second;
    first.dispatcher = events;
    first.name = "Jump";
    first.alsoSubscribe = &second;
    events->Subscribe("Jump", Listener::Of(&first, &Ear::Hear));
    events->Fire("Jump", nullptr);
    EXPECT_EQ(second.heard.size(), 0u);
    events->Fire("Jump", nullptr);
    EXPECT_EQ(first.heard.size(), 2u);
    EXPECT_EQ(second.heard.size(), 1u);
}

TEST_F(ServiceEventDispatcherTest, UnknownNamesThrowAndNamesAreCaseSensitive) {
    Ear ear;
    events->Subscribe("Jump", Listener::Of(&ear, &Ear::Hear));
    try {
        events->Fire("jump", nullptr);
        ADD_FAILURE() << "\"jump\" was never subscribed";
    } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), FireError("jump"));
    }
    try {
        events->Unsubscribe("JUMP", Listener::Of(&ear, &Ear::Hear));
        ADD_FAILURE() << "\"JUMP\" was never subscribed";
    } catch (const std::exception& e) {
        // Both sides are C strings here, so the text has to be compared with STREQ; EXPECT_EQ
        // would compare the pointers. Above, FireError returns a std::string and EXPECT_EQ
        // compares the text.
        EXPECT_STREQ(
            e.what(),
            "EventDispatcherService : Unsubscribe event error! There is no event group called like : JUMP");
    }
    EXPECT_TRUE(ear.heard.empty());
}

TEST_F(ServiceEventDispatcherTest, AMediatorHearsOnlyWhileEnabledAndOnceAfterReEnabling) {
    auto& mediator = engine::GameObject::Create("Mediator").AddComponent<fw::Example::TestMediator>();
    const auto hits = [&] { return console.CountOf("TestMediator.OnProcess"); };
    events->Fire("BindExample", nullptr);
    EXPECT_EQ(hits(), 1u);

    mediator.SetEnabled(false);
    events->Fire("BindExample", nullptr);
    EXPECT_EQ(hits(), 1u);

    // The count goes from 1 to 2, not 3: enabling again must not leave a second subscription
    // behind.
    mediator.SetEnabled(true);
    events->Fire("BindExample", nullptr);
    EXPECT_EQ(hits(), 2u);
}

}  // namespace
