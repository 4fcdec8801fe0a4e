/*
 * Runs example commands alone, in chains, in groups and bound to events, and checks when they act,
 * complete and cancel. Two records are compared with expected times: the logger's history, which
 * holds the commands' own messages, and Watch, which listens to completion or cancellation. The
 * fixture starts the framework and moves game time to 1 s; after that a test executes something
 * and steps quarter-second frames until the waits are over. The last test starts the framework
 * again with its own class table.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Time.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/CommandChain.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/CommandGroup.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/Interface/ICommandService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Command/Service/CommandService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventDispatcherService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Service/EventDispatcherService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/LoggerService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/A_ExampleCommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/B_ExampleCommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/BindExampleCommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/C_ExampleCommand.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Example/ExampleEvent.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/SwerveEvent.h"
#include "ServiceFrameworkFixture.h"

namespace {

using fw::Core::Command::CommandChain;
using fw::Core::Command::CommandGroup;
using fw::Core::Command::Interface::ICommand;
using fw::Core::Event::Interface::IEventDispatcherService;
using fw::Example::A_ExampleCommand;
using fw::Example::B_ExampleCommand;
using fw::Example::C_ExampleCommand;

// Listens to a command's completion or cancellation and notes when it came.
struct Watch {
    // Notes the sender as well as the time, so one Watch can listen to several commands and still
    // show which one came first.
    void Heard(ICommand* command) {
        commands.push_back(command);
        times.push_back(engine::Time::time());
    }
    std::vector<ICommand*> commands;
    std::vector<float> times;
};

class CommandTest : public ServiceFrameworkTest {
protected:
    CommandTest() {
        // The logger is found through the locator, so the framework has to be started first.
        Start();
        logger = dynamic_cast<fw::Core::Log::LoggerService*>(Service<fw::Core::Log::ILoggerService>());
        Steps(4);  // game time 1 s, so that "at once" and "at 0" differ
    }

    template <class C>
    void WatchCompletion(const std::shared_ptr<C>& command) {
        // The event is given the address of the fixture's Watch, and composites watched in one
        // test add to the same lists.
        command->OnCompleted()->AddListener(&completed, &Watch::Heard);
    }

    // When each of these messages was logged, in the order logged.
    std::vector<std::pair<std::string, float>> Logged(const std::vector<std::string>& wanted) const {
        std::vector<std::pair<std::string, float>> found;
        const auto& history = logger->LogHistories();
        // The history holds the newest entry first, so it is read backwards. A message logged
        // twice is found twice, which lets a test see a repeat.
        for (auto entry = history.rbegin(); entry != history.rend(); ++entry)
            for (const std::string& w : wanted)
                if (entry->msg == w) found.emplace_back(entry->msg, entry->time);
        return found;
    }

    fw::Core::Log::LoggerService* logger = nullptr;
    Watch completed;
};

using Timeline = std::vector<std::pair<std::string, float>>;

TEST_F(CommandTest, AChainRunsItsCommandsOneAfterAnotherInGameTime) {
    auto chain = std::make_shared<CommandChain>();
    chain->Add(std::make_shared<A_ExampleCommand>(), nullptr);
    chain->Add(std::make_shared<B_ExampleCommand>(), nullptr);
    chain->Add(std::make_shared<C_ExampleCommand>(), nullptr);
    WatchCompletion(chain);
    chain->Execute(nullptr);
    // Sixteen frames take game time from 1 to 5 s, past the last expected entry at 4 s, so a late
    // or repeated one would show.
    Steps(16);
    // The first command finishes inside Execute, and the bound command's line comes at the same 1
    // s. B_ExampleCommand then logs as ExampleCommand2 after 2 s, and C_ExampleCommand as
    // ExampleCommand3 after 1 s more.
    EXPECT_EQ(Logged({"A_ExampleCommand OnExecute", "BindExampleCommand OnExecute My name is ExampleEvent",
                      "ExampleCommand2 OnExecute", "ExampleCommand3 OnExecute"}),
              (Timeline{{"A_ExampleCommand OnExecute", 1.0f},
                        {"BindExampleCommand OnExecute My name is ExampleEvent", 1.0f},
                        {"ExampleCommand2 OnExecute", 3.0f},
                        {"ExampleCommand3 OnExecute", 4.0f}}));
    EXPECT_EQ(completed.times, std::vector<float>{4.0f});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CommandTest, AGroupCompletesAfterItsSlowestCommand) {
    auto group = std::make_shared<CommandGroup>();
    group->Add(std::make_shared<B_ExampleCommand>(), nullptr);
    group->Add(std::make_shared<C_ExampleCommand>(), nullptr);
    WatchCompletion(group);
    group->Execute(nullptr);
    Steps(16);
    // Both waits start at 1 s, so the shorter one ends first although it was added second. In a
    // chain the same two would end at 3 and 4 s.
    EXPECT_EQ(Logged({"ExampleCommand2 OnExecute", "ExampleCommand3 OnExecute"}),
              (Timeline{{"ExampleCommand3 OnExecute", 2.0f}, {"ExampleCommand2 OnExecute", 3.0f}}));
    EXPECT_EQ(completed.times, std::vector<float>{3.0f});
}

TEST_F(CommandTest, EmptyAndSynchronousCompositesCompleteInsideExecute) {
    auto emptyChain = std::make_shared<CommandChain>();
    WatchCompletion(emptyChain);
    emptyChain->Execute(nullptr);
    // The completions of this test add up in one list, so the counts below are running totals.
    EXPECT_EQ(completed.commands.size(), 1u) << "an empty chain completes at once";

    auto chain = std::make_shared<CommandChain>();
    chain->Add(std::make_shared<A_ExampleCommand>(), nullptr);
    chain->Add(std::make_shared<A_ExampleCommand>(), nullptr);
    WatchCompletion(chain);
    chain->Execute(nullptr);
    // There is no Steps call before this check: the whole chain must have run inside Execute.
    EXPECT_EQ(completed.commands.size(), 2u) << "two commands that complete inside Execute";

    auto group = std::make_shared<CommandGroup>();
    group->Add(std::make_shared<A_ExampleCommand>(), nullptr);
    WatchCompletion(group);
    group->Execute(nullptr);
    EXPECT_EQ(completed.commands.size(), 3u);

    auto emptyGroup = std::make_shared<CommandGroup>();
    WatchCompletion(emptyGroup);
    emptyGroup->Execute(nullptr);
    Steps(8);
    // The total stays at 3 even after two more seconds, so waiting for an empty group to complete
    // would wait for ever.
    EXPECT_EQ(completed.commands.size(), 3u) << "an empty group never completes";
}

TEST_F(CommandTest, CancellingAChainReachesOnlyItsCurrentCommandAndALateCompletionGoesOn) {
    auto b = std::make_shared<B_ExampleCommand>();
    auto c = std::make_shared<C_ExampleCommand>();
    auto chain = std::make_shared<CommandChain>();
    chain->Add(b, nullptr);
    chain->Add(c, nullptr);
    Watch canceled;
    // One Watch hears all three, so the order in which the cancellations come can be compared as
    // well.
    for (ICommand* command : std::vector<ICommand*>{b.get(), c.get(), chain.get()})
        command->OnCanceled()->AddListener(&canceled, &Watch::Heard);
    WatchCompletion(chain);

    chain->Execute(nullptr);
    chain->Cancel();
    // The current command reports before the chain does. c has not started and hears nothing.
    EXPECT_EQ(canceled.commands, (std::vector<ICommand*>{b.get(), chain.get()}));
    Steps(16);
    // Cancelling does not stop the wait of b. It still acts at 3 s, its completion moves the chain
    // on to c, and the chain completes at 4 s as if it had not been cancelled.
    EXPECT_EQ(Logged({"ExampleCommand2 OnExecute", "ExampleCommand3 OnExecute"}),
              (Timeline{{"ExampleCommand2 OnExecute", 3.0f}, {"ExampleCommand3 OnExecute", 4.0f}}));
    EXPECT_EQ(completed.times, std::vector<float>{4.0f});
}

TEST_F(CommandTest, AChainDroppedWhileItsCommandWaitsIsNotCalledBack) {
    auto chain = std::make_shared<CommandChain>();
    chain->Add(std::make_shared<B_ExampleCommand>(), nullptr);
    WatchCompletion(chain);
    chain->Execute(nullptr);
    // Drops the test's reference while the command has 2 s still to wait. The command acts all the
    // same, but the chain no longer exists to report completion.
    chain.reset();
    Steps(16);
    EXPECT_EQ(Logged({"ExampleCommand2 OnExecute"}).size(), 1u)
        << "the command keeps itself through its wait";
    EXPECT_TRUE(completed.times.empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CommandTest, BoundCommandsRunFreshForEveryFiring) {
    // The Execute trace counted below is logged at the Verbose level.
    logger->logLevel = fw::Core::Log::LogLevel::Verbose;
    auto* events = Service<IEventDispatcherService>();
    events->Fire("BindExample", std::make_shared<fw::Example::ExampleEvent>());
    events->Fire("BindExample", std::make_shared<fw::Example::ExampleEvent>());
    // An event of another type under the same name: the command still executes, which makes three
    // traces, but it logs no name, which leaves two of those lines.
    events->Fire("BindExample", std::make_shared<fw::Other::SwerveEvent>());
    EXPECT_EQ(console.CountOf("BindExampleCommand OnExecute My name is ExampleEvent"), 2u);
    EXPECT_EQ(console.CountOf("BindExampleCommand Execute (Time:1ms)"), 3u);
}

TEST_F(CommandTest, TraceLinesNameTheClassAndTheGameTime) {
    logger->logLevel = fw::Core::Log::LogLevel::Verbose;
    // The constructor already used 1 s, so 46 quarter-second frames bring the time to 1 + 11.5 =
    // 12.5 s.
    Steps(46);  // 12.5 s
    // The temporary pointer lasts to the end of the statement, which is enough because this
    // command completes inside Execute.
    std::make_shared<A_ExampleCommand>()->Execute(nullptr);
    auto b = std::make_shared<B_ExampleCommand>();
    // Cancelled without having been executed: the trace is written all the same.
    b->Cancel();
    EXPECT_TRUE(console.Contains("A_ExampleCommand Execute (Time:12.5ms)"));
    EXPECT_TRUE(console.Contains("A_ExampleCommand Complete at (Time:12.5ms)"));
    EXPECT_TRUE(console.Contains("B_ExampleCommand Cancel (Time:12.5ms)"));
}

class NotACommand {};

TEST_F(CommandTest, ABoundClassThatIsNoCommandStopsBinding) {
    using fw::Core::Command::Interface::ICommandService;
    using fw::Core::Command::Service::CommandService;
    using fw::Core::Event::Service::EventDispatcherService;
    // The table's order is the point of this test: the row that is no command stands before
    // BindExampleCommand, so binding stops before it gets there.
    std::vector<ClassEntry> table = FrameworkRows();
    table.push_back(InterfaceEntry<IEventDispatcherService>(
        "IEventDispatcherService", "IEventDispatcherService", {"IService", "IEventLayer"}));
    table.push_back(PlainEntry<EventDispatcherService>("EventDispatcherService", "EventDispatcherService",
                                                       {"IEventDispatcherService", "IService", "IEventLayer"},
                                                       ClassMarkers{true, false, false, ""}));
    table.push_back(InterfaceEntry<ICommandService>("ICommandService", "ICommandService", {"IService"}));
    table.push_back(PlainEntry<CommandService>(
        "CommandService", "CommandService", {"ICommandService", "IService", "IEventLayer", "IServiceLayer"},
        ClassMarkers{true, false, false, ""}));
    table.push_back(
        PlainEntry<NotACommand>("NotACommand", "NotACommand", {}, ClassMarkers{false, false, false, "Nope"}));
    table.push_back(PlainEntry<fw::Example::BindExampleCommand>(
        "BindExampleCommand", "BindExampleCommand", {"ICommand", "IEventLayer", "IServiceLayer"},
        ClassMarkers{false, false, false, "BindExample"}));
    // The fixture's constructor has already started the framework once, so its output is cleared
    // to leave the errors of the second start.
    console.Clear();
    Start(table);
    // The faulty row is reported as an error in the console; Start itself returns, and the
    // services can still be used.
    EXPECT_EQ(Errors(), std::vector<std::string>{"ServiceLocator: NotACommand have to implement ICommand."});
    try {
        // No group exists under this name, because the row that would have bound it was not
        // reached, so Fire throws.
        Service<IEventDispatcherService>()->Fire("BindExample", nullptr);
        ADD_FAILURE() << "a class after the faulty one stays unbound";
    } catch (const std::exception& e) {
        EXPECT_STREQ(
            e.what(),
            "EventDispatcherService : Fire event error! There is no event group called like : BindExample");
    }
}

}  // namespace
