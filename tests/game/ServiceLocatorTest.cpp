/*
 * Checks how the service locator finds services in a class table, creates them, answers requests
 * and runs the boot object. Some tests build a table from the small classes below through
 * TestTable, others start the game's own table. The locator creates the objects itself, so the
 * classes report through the static counters in Made, which have to be reset before each start.
 * Tests that loop over cases start the locator again in the same world and keep every earlier
 * table alive.
 */
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>

#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/ILoggerService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/Log/LoggerService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Core/ServiceLocator/ServiceLayer.h"
#include "ServiceFrameworkFixture.h"

namespace {

using locator::Interface::IService;

// The inheritance is virtual so that a class with two of these interfaces still has one IService
// base and converts to it without ambiguity. IUnlistedService is left out of every table on
// purpose of the lookup test.
class ITestService : public virtual IService {};
class IOtherService : public virtual IService {};
class IUnlistedService : public virtual IService {};

struct Made {
    static inline int eager = 0;
    static inline int eagerInitialized = 0;
    static inline bool eagerFoundItself = false;
    static inline int lazy = 0;
    static inline int boots = 0;
    // The frame in which Boot was constructed, to compare with the frame of the start.
    static inline unsigned long long bootFrame = 0;
    // Static values outlive a test, so without this the counts of one test or case would run on
    // into the next.
    static void Reset() {
        eager = eagerInitialized = lazy = boots = 0, eagerFoundItself = false, bootFrame = 0;
    }
};

// Construction and initialization are counted apart, so a test can tell that each happened once.
class EagerService : public ITestService {
public:
    EagerService() { ++Made::eager; }
    void Initialize() override {
        ++Made::eagerInitialized;
        // Registered before Initialize: asking for itself returns this very object.
        Made::eagerFoundItself = locator::ServiceLocator::Running().GetService<ITestService>() == this;
    }
};

class LazyService : public IOtherService {
public:
    LazyService() { ++Made::lazy; }
    void Initialize() override {}
};

// Names no interface beyond IService itself, which leaves the locator no key to register it under.
class NoInterfaceService : public IService {
public:
    void Initialize() override {}
};

class TwoInterfaceService : public ITestService, public IOtherService {
public:
    void Initialize() override {}
};

// Claims the same interface as EagerService, so a table with both has two classes for one key.
class DuplicateService : public ITestService {
public:
    void Initialize() override {}
};

// Constructing the object is the whole boot, so the counter shows how often it ran.
class Boot {
public:
    Boot() {
        ++Made::boots;
        Made::bootFrame = engine::Time::frameCount();
    }
};

class PlainLayer : public locator::ServiceLayer {};

// The first flag marks a service, the second makes it lazy, and the third, used by BootMarker,
// marks the boot class instead.
ClassMarkers Eager() {
    return ClassMarkers{true, false, false, ""};
}
ClassMarkers Lazy() {
    return ClassMarkers{true, true, false, ""};
}
ClassMarkers BootMarker() {
    return ClassMarkers{false, false, true, ""};
}

// Puts the framework's rows first, then the two test interfaces, then the test's own classes.
// Listing the interfaces as extending IService is what makes them count as service interfaces. The
// rows are taken by value so that they can be moved out.
std::vector<ClassEntry> TestTable(std::vector<ClassEntry> rows) {
    std::vector<ClassEntry> table = FrameworkRows();
    table.push_back(InterfaceEntry<ITestService>("ITestService", "Tests.ITestService", {"IService"}));
    table.push_back(InterfaceEntry<IOtherService>("IOtherService", "Tests.IOtherService", {"IService"}));
    for (ClassEntry& row : rows)
        table.push_back(std::move(row));
    return table;
}

class ServiceLocatorTest : public ServiceFrameworkTest {
protected:
    ServiceLocatorTest() { Made::Reset(); }

    // Searches only the root objects of the persistent scene and returns the first with this name,
    // or null.
    engine::GameObject* Persistent(const std::string& name) {
        for (engine::GameObject* root : world().persistentScene().rootObjects())
            if (root->name() == name) return root;
        return nullptr;
    }
};

struct DiscoveryCase {
    const char* what;
    // The lambdas below capture nothing and so convert to a plain function pointer; each case
    // builds its rows when its turn comes.
    std::vector<ClassEntry> (*rows)();
    std::string error;  // the console error, or its beginning for the duplicate key
};

// In each case EagerService comes before the faulty row, so its interface is already mapped when
// discovery stops. That mapping has to keep working on request, although start-up creates no
// service and schedules no boot.
TEST_F(ServiceLocatorTest, DiscoveryErrorsStopStartUpButKeepMappedServicesRequestable) {
    const DiscoveryCase cases[] = {
        {"only IService itself",
         [] {
             return std::vector<ClassEntry>{
                 PlainEntry<EagerService>("EagerService", "Tests.EagerService", {"ITestService", "IService"},
                                          Eager()),
                 PlainEntry<NoInterfaceService>("NoInterfaceService", "Tests.NoInterfaceService",
                                                {"IService"}, Eager())};
         },
         "ServiceLocator: NoInterfaceService have to derived from IService."},
        {"two service interfaces",
         [] {
             return std::vector<ClassEntry>{
                 // IEventLayer does not extend IService, so it does not count as a second one.
                 PlainEntry<EagerService>("EagerService", "Tests.EagerService",
                                          {"ITestService", "IService", "IEventLayer"}, Eager()),
                 PlainEntry<TwoInterfaceService>("TwoInterfaceService", "Tests.TwoInterfaceService",
                                                 {"ITestService", "IOtherService", "IService"}, Eager())};
         },
         "ServiceLocator: TwoInterfaceService have to contains IService only once."},
        {"one interface, two classes",
         [] {
             // Both rows lead to the key Tests.ITestService. The first one keeps it, which is why
             // the request below still gets an EagerService.
             return std::vector<ClassEntry>{
                 PlainEntry<EagerService>("EagerService", "Tests.EagerService", {"ITestService", "IService"},
                                          Eager()),
                 PlainEntry<DuplicateService>("DuplicateService", "Tests.DuplicateService",
                                              {"ITestService", "IService"}, Eager())};
         },
         "An item with the same key has already been added. Key: Tests.ITestService"},
    };
    // A deque does not move its elements when it grows at the end, so the references handed to
    // Start stay valid; a vector could move the earlier tables.
    std::deque<std::vector<ClassEntry>> tables;  // each case's locator keeps reading its table
    for (const DiscoveryCase& c : cases) {
        SCOPED_TRACE(c.what);
        Made::Reset();
        console.Clear();
        std::vector<ClassEntry> rows = c.rows();
        // With a proper boot row in the table, the lack of one cannot be the reason why nothing
        // boots.
        rows.push_back(PlainEntry<Boot>("Boot", "Tests.Boot", {}, BootMarker()));
        Start(tables.emplace_back(TestTable(std::move(rows))));

        const std::vector<std::string> errors = Errors();
        // Has to be fatal, because the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with(c.error)) << errors[0];
        EXPECT_EQ(Made::eager, 0) << "no service is created once discovery failed";
        ITestService* service = Service<ITestService>();
        // The cast gives null for a null service as well as for one of another class, so this
        // covers both.
        EXPECT_NE(dynamic_cast<EagerService*>(service), nullptr);
        EXPECT_EQ(Made::eager, 1);

        // One frame is enough: a boot that was scheduled would run in it, as the boot test below
        // shows.
        Step();
        EXPECT_EQ(Made::boots, 0) << "the boot is never scheduled";
        EXPECT_EQ(Errors().size(), 1u);
    }
}

// After Start the eager service has been made and initialized once and the lazy count is 0. Two
// requests then give the same lazy object and a count of 1, and asking for the eager service makes
// no second one.
TEST_F(ServiceLocatorTest, EagerServicesStartAtOnceLazyOnesOnFirstRequestEachOnlyOnce) {
    const std::vector<ClassEntry> table = TestTable(
        {PlainEntry<EagerService>("EagerService", "Tests.EagerService", {"ITestService", "IService"},
                                  Eager()),
         PlainEntry<LazyService>("LazyService", "Tests.LazyService", {"IOtherService", "IService"}, Lazy()),
         PlainEntry<Boot>("Boot", "Tests.Boot", {}, BootMarker())});
    Start(table);
    EXPECT_EQ(Made::eager, 1);
    EXPECT_EQ(Made::eagerInitialized, 1);
    EXPECT_TRUE(Made::eagerFoundItself);
    EXPECT_EQ(Made::lazy, 0);

    IOtherService* first = Service<IOtherService>();
    IOtherService* second = Service<IOtherService>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(Made::lazy, 1);
    EXPECT_EQ(Service<ITestService>(), Service<ITestService>());
    EXPECT_EQ(Made::eager, 1);
    EXPECT_TRUE(Errors().empty());
}

// Lookup errors reach the caller as exceptions, while discovery errors are read from the console.
TEST_F(ServiceLocatorTest, LookupErrorsNameTheType) {
    Start();
    try {
        // AsyncService is in the game's table, but it can only be requested through its interface.
        Service<fw::Core::Async::Service::AsyncService>();
        ADD_FAILURE() << "a class is not an interface, even a registered service";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "ServiceLocator: GetService<T>() T have to be interface. AsyncService is NOT interface");
    }
    try {
        Service<IUnlistedService>();
        ADD_FAILURE() << "no class is discovered for this interface";
    } catch (const std::exception& e) {
        EXPECT_STREQ(
            e.what(),
            "There is no registered service as IUnlistedService. Please make sure using "
            "KelvoStandardUtils.TovuFramework.Scripts.Core.ServiceLocator.Attribute.ServiceAttribute on your "
            "service OR implement some interface which derived from IService");
    }
}

// A component service sits on a persistent root object named after its class, so loading another
// scene must leave both the object and the pointer from an earlier request valid.
TEST_F(ServiceLocatorTest, ComponentServicesLiveOnTheirOwnObjectsAcrossSceneLoads) {
    Start();
    using fw::Core::Log::ILoggerService;
    ILoggerService* logger = Service<ILoggerService>();
    for (const char* name : {"ServiceLocator", "SwerveService", "LoggerService", "AsyncService"})
        EXPECT_NE(Persistent(name), nullptr) << name;
    EXPECT_EQ(Persistent("EventDispatcherService"), nullptr) << "a plain service has no object";
    // The cast goes from the component to its interface part, so that the two pointers compared
    // have the same type.
    EXPECT_EQ(static_cast<ILoggerService*>(
                  Persistent("LoggerService")->GetComponent<fw::Core::Log::LoggerService>()),
              logger);

    ASSERT_TRUE(
        world().LoadSceneFromText(R"({"name": "Next", "objects": [{"name": "Thing"}]})", "Next.scene.json"));
    Step();
    EXPECT_NE(Persistent("LoggerService"), nullptr);
    EXPECT_EQ(Service<ILoggerService>(), logger);
}

struct BootCase {
    int boots;
    const char* error;  // nullptr: the boot object is created
};

// Start itself logs no error even with no boot row or two, since the boot rows are judged only in
// the next frame. With exactly one row the boot object is created then, and in each case the
// services remain available.
TEST_F(ServiceLocatorTest, BootRunsOnALaterFrameAndItsErrorsLeaveServicesWorking) {
    std::deque<std::vector<ClassEntry>> tables;  // each case's locator keeps reading its table
    for (const BootCase c :
         {BootCase{0, "ServiceLocator: Add BootGameAttribute!"},
          BootCase{2, "ServiceLocator: Add BootGameAttribute once!"}, BootCase{1, nullptr}}) {
        SCOPED_TRACE(c.boots);
        Made::Reset();
        console.Clear();
        std::vector<ClassEntry> rows = {PlainEntry<EagerService>("EagerService", "Tests.EagerService",
                                                                 {"ITestService", "IService"}, Eager())};
        for (int i = 0; i < c.boots; ++i)
            rows.push_back(PlainEntry<Boot>("Boot", "Tests.Boot", {}, BootMarker()));
        Start(tables.emplace_back(TestTable(std::move(rows))));
        EXPECT_TRUE(Errors().empty()) << "start-up itself succeeds";
        // Read after Start and before the first Step, so a boot that ran during start-up would
        // fail the comparison below.
        const unsigned long long startFrame = engine::Time::frameCount();

        Step();
        if (c.error) {
            // Comparing whole lists also requires that this is the only error.
            EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
            EXPECT_EQ(Made::boots, 0);
        } else {
            EXPECT_TRUE(Errors().empty());
            EXPECT_EQ(Made::boots, 1);
            EXPECT_GT(Made::bootFrame, startFrame);
        }
        EXPECT_NE(Service<ITestService>(), nullptr);
        // Three more frames give a repeated or late boot the chance to show up in the count.
        Steps(3);
        EXPECT_EQ(Made::boots, c.error ? 0 : 1) << "the boot runs once";
    }
}

TEST_F(ServiceLocatorTest, TheGameStartsItsFiveServicesInOrderThenBootsOnALaterFrame) {
    // Has to be on before the hooks run, because the lines are written as the services are
    // created. The fixture's destructor turns it off again.
    locator::ServiceLocator::SetStartupTrace(true);
    // Goes through the start hooks set up for the game instead of calling Start, so the game's own
    // way into the framework is tested.
    world().RunStartHooks();
    Step();
    std::vector<std::string> trace;
    // Locator errors about the boot start with the same prefix, so they would end up in this list
    // and break the exact comparison. That comparison fixes the order, the number of lines and the
    // frames: 0 for the services, 1 for the boot.
    for (const std::string& text : console.texts())
        if (text.starts_with("ServiceLocator: ")) trace.push_back(text);
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "ServiceLocator: SwerveService created (frame 0)",
                         "ServiceLocator: LoggerService created (frame 0)",
                         "ServiceLocator: EventDispatcherService created (frame 0)",
                         "ServiceLocator: CommandService created (frame 0)",
                         "ServiceLocator: AsyncService created (frame 0)",
                         "ServiceLocator: GameBoot created (frame 1)",
                     }));
    EXPECT_TRUE(Errors().empty());
}

// The layer has to keep the logger from its first request. The logger sits on an object of its
// own, so it outlives the locator and can still write after the locator is destroyed.
TEST_F(ServiceLocatorTest, ALayerAsksForTheLoggerOnce) {
    Start();
    PlainLayer layer;
    fw::Core::Log::ILoggerService* first = layer.GetLogger();
    // Without the locator, a layer that asked again would throw.
    world().DestroyImmediate(*Persistent("ServiceLocator"));
    // Fatal, because the checks below prove nothing about the stored logger while a locator can
    // still answer.
    ASSERT_EQ(locator::ServiceLocator::Instance(), nullptr);
    EXPECT_EQ(layer.GetLogger(), first);
    layer.Log("still heard");
    EXPECT_TRUE(console.Contains("still heard"));
}

}  // namespace
