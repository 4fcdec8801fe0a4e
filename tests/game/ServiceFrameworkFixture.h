/*
 * Gives framework tests a headless world, a clock they move by hand and a captured console, and
 * supplies the rows that their own class tables build on. The constructor only prepares the world;
 * services come up when a test calls Start or runs the world's start hooks, and Service can look
 * them up after that. Terminal output, input and the start-up trace are global state, which the
 * destructor puts back for the next test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/Clock.h>
#include <engine/core/Console.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>

#include "ClassTable.h"
#include "GameStart.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Async/Interface/IAsyncService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Async/Service/AsyncService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Event/Interface/IEventLayer.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/InitServiceLocator.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/Interface/IServiceLayer.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLocator.h"

namespace fw = KelvoStandardUtils::TovuFramework::Scripts;
namespace locator = fw::Core::ServiceLocator;

// A World on a manual clock with the console captured. Start() runs the framework's start-up on
// the game's class table or on a test's own; Step() runs one frame of `seconds` game time.
class ServiceFrameworkTest : public ::testing::Test {
protected:
    ServiceFrameworkTest() {
        engine::Console::SetTerminalEnabled(false);
        engine::Input::Reset();
        auto clock = std::make_unique<engine::ManualClock>();
        // Taken before the move, since the World owns the clock from then on. The pointer is good
        // only while the World lives.
        clock_ = clock.get();
        world_ = std::make_unique<engine::World>(std::move(clock));
        StartGame(*world_, engine::EngineSystems::Headless);
    }

    ~ServiceFrameworkTest() override {
        // The World goes first, while the terminal is still off, so its shutdown messages reach
        // the capture without being printed.
        world_.reset();
        locator::ServiceLocator::SetStartupTrace(false);
        engine::Input::Reset();
        engine::Console::SetTerminalEnabled(true);
    }

    // The locator keeps reading the table after this call, so a test's own table has to stay alive
    // as long as services are requested from it.
    void Start(const std::vector<ClassEntry>& table = GameClassTable()) {
        locator::InitServiceLocator::LoadMain(table);
    }

    void Step(double seconds = 0.25) {
        // The clock moves before the frame runs, so the frame already sees the new time.
        clock_->Advance(seconds);
        world_->Frame();
    }
    void Steps(int count, double seconds = 0.25) {
        for (int i = 0; i < count; ++i)
            Step(seconds);
    }

    template <class T>
    T* Service() {
        return locator::ServiceLocator::Running().GetService<T>();
    }

    // Returns copies of the error lines since the last Clear, so a later Clear leaves the result
    // intact.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : console.lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        return errors;
    }

    engine::World& world() { return *world_; }

    engine::ConsoleCapture console;  // first in, last out: it also hears the World's shutdown

private:
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::World> world_;
};

// The rows every test table needs: the framework's root interfaces and its async service, which
// the locator's start-up schedules the boot on.
inline std::vector<ClassEntry> FrameworkRows() {
    using fw::Core::Async::Interface::IAsyncService;
    using fw::Core::Async::Service::AsyncService;
    // AsyncService names four interfaces, but only IAsyncService is listed as extending IService,
    // so it has exactly one service interface to be registered under. Its markers make it an eager
    // service.
    return {
        InterfaceEntry<locator::Interface::IService>("IService", "IService"),
        InterfaceEntry<locator::Interface::IServiceLayer>("IServiceLayer", "IServiceLayer"),
        InterfaceEntry<fw::Core::Event::Interface::IEventLayer>("IEventLayer", "IEventLayer"),
        InterfaceEntry<IAsyncService>("IAsyncService", "IAsyncService", {"IService"}),
        ComponentEntry<AsyncService>("AsyncService", "AsyncService",
                                     {"IAsyncService", "IService", "IEventLayer", "IServiceLayer"},
                                     ClassMarkers{true, false, false, ""}),
    };
}
