/*
 * Queues actions, waits and routines on two async service classes and steps a test world to see
 * when they run. The typed fixture adds the class under test to a fresh GameObject, so one test
 * body serves both. Actions note frame numbers or counters in locals of the test, which are
 * compared after the frames have run. A step without a length is a quarter of a second. The last
 * test instead checks which of the two classes a scene file and the service locator give.
 */
#include <algorithm>
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Routine.h>
#include <engine/core/Time.h>

#include "KelvoStandardUtils/Scripts/Core/AsyncService.h"
#include "ServiceFrameworkFixture.h"

namespace {

using FrameworkAsync = fw::Core::Async::Service::AsyncService;
using CoreAsync = KelvoStandardUtils::Scripts::Core::AsyncService;

// The two async services share their queues; every test runs on both.
template <class AsyncClass>
class AsyncServiceTest : public ServiceFrameworkTest {
protected:
    AsyncServiceTest() : async(engine::GameObject::Create("Async").AddComponent<AsyncClass>()) {}

    // Tests call this through this->, since a typed test's fixture is a dependent base and plain
    // names are not looked up in it.
    static unsigned long long Frame() { return engine::Time::frameCount(); }

    AsyncClass& async;
};

using BothServices = ::testing::Types<FrameworkAsync, CoreAsync>;
TYPED_TEST_SUITE(AsyncServiceTest, BothServices);

TYPED_TEST(AsyncServiceTest, QueuedActionsRunOnceInOrderAtTheirPhasesNextOccurrence) {
    std::vector<std::string> ran;
    auto& async = this->async;
    async.ExecuteInUpdate([&] { ran.push_back("u1 " + std::to_string(this->Frame())); });
    async.ExecuteInUpdate([&] {
        ran.push_back("u2 " + std::to_string(this->Frame()));
        // Queued while the batch runs: the late step of this frame, the frame step of the next.
        async.ExecuteInLateUpdate([&] { ran.push_back("late " + std::to_string(this->Frame())); });
        // A running batch does not take in what is queued during it, so u4 waits for frame 2,
        // while u3, queued before the frame, still follows u2 in frame 1.
        async.ExecuteInUpdate([&] { ran.push_back("u4 " + std::to_string(this->Frame())); });
    });
    async.ExecuteInUpdate([&] { ran.push_back("u3 " + std::to_string(this->Frame())); });
    EXPECT_TRUE(ran.empty());
    // One frame more than the actions need, so that an action run twice would show as an extra
    // entry.
    this->Steps(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"u1 1", "u2 1", "u3 1", "late 1", "u4 2"}));
}

TYPED_TEST(AsyncServiceTest, APhysicsActionWaitsForTheNextPhysicsStep) {
    std::vector<unsigned long long> frames;
    float stepSeen = 0.0f;
    auto& async = this->async;
    // With a fixed step of 0.02 s, 0.25 s holds twelve steps and 0.01 s over. The next frames
    // bring that to 0.015, 0.019 and 0.021 s, so frame 4 is the first to reach another physics
    // step.
    this->Step(0.25);  // leaves 0.01 s in the fixed-step accumulator
    async.ExecuteInUpdate([&] {
        async.ExecuteInFixedUpdate([&] {
            frames.push_back(this->Frame());
            // Inside a physics step deltaTime gives the fixed step, not the 0.002 s of the frame.
            stepSeen = engine::Time::deltaTime();
        });
    });
    this->Step(0.005);  // frame 2: its Update queues the action
    this->Step(0.004);  // frame 3: 0.019 s, no physics step
    EXPECT_TRUE(frames.empty());
    this->Step(0.002);  // frame 4: a physics step before Update
    EXPECT_EQ(frames, std::vector<unsigned long long>{4});
    EXPECT_FLOAT_EQ(stepSeen, engine::Time::fixedDeltaTime());
}

TYPED_TEST(AsyncServiceTest, WaitForSecondRunsOnALaterFrameInScaledGameTime) {
    std::vector<unsigned long long> zero, two;
    this->async.WaitForSecond(0.0f, [&] { zero.push_back(this->Frame()); });
    const auto handle = this->async.WaitForSecond(2.0f, [&] { two.push_back(this->Frame()); });
    this->async.WaitForSecond(1.0f, [] {}).Stop();
    // Set after the waits were made, so it also slows waits already pending: a frame of 0.25 s now
    // counts as 0.125 s.
    engine::Time::SetTimeScale(0.5f);
    this->Step();
    EXPECT_EQ(zero, std::vector<unsigned long long>{1});
    this->Steps(14);  // 3.75 s real, 1.875 s game
    EXPECT_TRUE(two.empty());
    EXPECT_FALSE(handle.ran());
    engine::Time::SetTimeScale(0.0f);
    this->Steps(8);
    EXPECT_TRUE(two.empty()) << "game time stands still";
    engine::Time::SetTimeScale(0.5f);
    // Frames 16 to 23 added nothing at scale zero, so frame 24 takes game time from 1.875 to 2.0
    // s, just the wait asked for.
    this->Step();
    EXPECT_EQ(two, std::vector<unsigned long long>{24});
    EXPECT_TRUE(handle.ran());
    this->Steps(8);
    EXPECT_EQ(zero.size() + two.size(), 2u);
}

TYPED_TEST(AsyncServiceTest, EmptyActionsAreRefusedWithTheOperationsName) {
    auto& async = this->async;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"AsyncService.ExecuteInUpdate() action is null", [&] { async.ExecuteInUpdate(nullptr); }},
        {"AsyncService.ExecuteInLateUpdate() action is null", [&] { async.ExecuteInLateUpdate(nullptr); }},
        {"AsyncService.ExecuteInFixedUpdate() action is null", [&] { async.ExecuteInFixedUpdate(nullptr); }},
        {"AsyncService.WaitForSecond() action is null", [&] { async.WaitForSecond(1.0f, nullptr); }},
    };
    for (const auto& [text, call] : cases) {
        try {
            call();
            // Reached when the call did not throw. The loop goes on, so the other operations are
            // still checked.
            ADD_FAILURE() << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), text);
        }
    }
    // Frames after the refusals show that no empty action stayed in a queue to cause an error
    // later.
    this->Steps(2);
    EXPECT_TRUE(this->Errors().empty());
}

TYPED_TEST(AsyncServiceTest, AThrowingActionDropsTheRestOfItsBatchOnly) {
    std::vector<std::string> ran;
    // The throw ends the batch that was waiting when the phase began, so the second action is
    // lost. The message goes to the error log, and the service goes on to run what is queued
    // afterwards.
    this->async.ExecuteInUpdate([] { throw std::runtime_error("broken action"); });
    this->async.ExecuteInUpdate([&] { ran.push_back("dropped"); });
    this->Step();
    EXPECT_EQ(this->Errors(), std::vector<std::string>{"broken action"});
    this->async.ExecuteInUpdate([&] { ran.push_back("later"); });
    this->Steps(2);
    EXPECT_EQ(ran, std::vector<std::string>{"later"});
}

// The co_await makes this a coroutine, and the test relies on the call merely building it: the
// body runs when the service starts it. The pointers are kept in the coroutine, so their targets
// must outlive its run.
engine::Routine NoteWhereItStarted(std::thread::id* thread, unsigned long long* frame) {
    *thread = std::this_thread::get_id();
    *frame = engine::Time::frameCount();
    co_await engine::NextFrame();
}

TYPED_TEST(AsyncServiceTest, ARoutineHandedOverFromAnotherThreadStartsOnTheMainThreadNextFrame) {
    std::thread::id startedOn;
    unsigned long long startedIn = 0;
    // Joined before the frame is stepped, so the hand-over is complete when the main thread runs
    // the routine.
    std::thread([&] { this->async.ExecuteCoroutine(NoteWhereItStarted(&startedOn, &startedIn)); }).join();
    this->async.ExecuteCoroutine(engine::Routine());  // empty: accepted, does nothing
    EXPECT_EQ(startedIn, 0u);
    this->Step();
    EXPECT_EQ(startedOn, std::this_thread::get_id());
    EXPECT_EQ(startedIn, 1u);
    EXPECT_TRUE(this->Errors().empty());
}

TYPED_TEST(AsyncServiceTest, EightThreadsQueueingWhileTheLoopRunsLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kEach = 12500;
    auto& async = this->async;
    std::vector<int> runs(kThreads * kEach, 0);  // written by the actions, on the main thread only
    std::vector<int> lastOfThread(kThreads, -1);
    bool inOrder = true;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    // Threads 0, 3 and 6 feed Update, 1, 4 and 7 LateUpdate, 2 and 5 FixedUpdate. A thread keeps
    // to one phase, which is why order can be checked per thread.
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // t and i are copied because the action runs after the loop has moved on; the rest
                // refers to locals of the test. Thread 2's action 5 marks slot 2 * 12500 + 5 =
                // 25005.
                auto action = [&, t, i] {
                    ++runs[static_cast<std::size_t>(t * kEach + i)];
                    inOrder = inOrder && i > lastOfThread[t];
                    lastOfThread[t] = i;
                };
                // All three phases, so each phase's queue has producers.
                if (t % 3 == 0) async.ExecuteInUpdate(action);
                if (t % 3 == 1) async.ExecuteInLateUpdate(action);
                if (t % 3 == 2) async.ExecuteInFixedUpdate(action);
            }
            // Counted after the thread's last action is queued, so nothing more can come once the
            // main loop reads 8.
            done.fetch_add(1);
        });
    }
    while (done.load() < kThreads)
        this->Step(1.0 / 60.0);
    for (std::thread& thread : threads)
        thread.join();
    // A frame of 1/60 s is shorter than the fixed step and may hold no physics step; 0.25 s is
    // sure to hold some.
    this->Step(0.25);  // whatever was queued after the loop's last frame, physics step included
    EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](int n) { return n == 1; }));
    EXPECT_TRUE(inOrder) << "each thread's actions run in the order it queued them";
}

// Both classes are registered as "AsyncService"; the core one comes later in the class table, so a
// data file's "AsyncService" is the scene singleton, and the locator's stays the framework's.
using AsyncServiceDataNameTest = ServiceFrameworkTest;

TEST_F(AsyncServiceDataNameTest, ADataFilesAsyncServiceIsTheCoreSceneSingleton) {
    ASSERT_TRUE(world().LoadSceneFromText(
        R"({"objects": [{"name": "Async", "components": [{"class": "AsyncService"}]}]})",
        "Async.scene.json"));
    const engine::GameObject& holder = *world().loadedScene().FindObject("Async");
    EXPECT_NE(holder.GetComponent<CoreAsync>(), nullptr);
    EXPECT_EQ(holder.GetComponent<FrameworkAsync>(), nullptr);

    Start();
    // The service is asked for by interface and then cast, so null would mean that the locator
    // holds another class or nothing.
    auto* located = dynamic_cast<FrameworkAsync*>(Service<fw::Core::Async::Interface::IAsyncService>());
    ASSERT_NE(located, nullptr);
    EXPECT_STREQ(located->ClassName(), "AsyncService") << "each class keeps the name it was registered under";
}

}  // namespace
