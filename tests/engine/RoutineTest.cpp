/*
 * Pins down the frame in which coroutine routines resume and delayed calls run. Routines and the
 * Ping method append a label and the current frame number to a Runner's log, and the tests step
 * the engine by fixed amounts and compare the whole log. Expected numbers therefore follow from
 * how many steps came before and how long each was. Stopping, deactivating, destroying and
 * throwing are checked by what is missing from the log.
 */
#include <engine/core/Routine.h>
#include <engine/core/Time.h>

#include "EngineFixture.h"

using engine::GameObject;

namespace {

// A behaviour whose routines write what happened, with the frame number, into a log.
class Runner : public engine::Script<Runner> {
public:
    // Ties the string "Ping" to the method, so that Invoke, which is given just a name, can find
    // it.
    Runner() { Invokable("Ping", &Runner::Ping); }
    void Ping() { log.push_back("Ping@" + std::to_string(engine::Time::frameCount())); }
    std::vector<std::string> log;
};

// Goes through the waits one after another, so a stalled wait also holds back the entries behind
// it. The pointer is kept across suspensions, so the Runner has to outlive the routine.
engine::Routine WaitsEachKind(Runner* self) {
    self->log.push_back("first@" + std::to_string(engine::Time::frameCount()));
    co_await engine::NextFrame();
    self->log.push_back("next@" + std::to_string(engine::Time::frameCount()));
    co_await engine::EndOfFrame();
    self->log.push_back("end@" + std::to_string(engine::Time::frameCount()));
    co_await engine::Seconds(0.5f);
    self->log.push_back("seconds@" + std::to_string(engine::Time::frameCount()));
}

engine::Routine WaitsRealSeconds(Runner* self) {
    co_await engine::RealSeconds(0.25f);
    self->log.push_back("real@" + std::to_string(engine::Time::frameCount()));
}

engine::Routine WaitsUntil(Runner* self, const bool* flag) {
    // The predicate is a named local, so it lives in the coroutine's frame for as long as the wait
    // may call it. It reads the flag through the pointer at each check, so the caller's variable
    // has to stay alive too.
    const std::function<bool()> ready = [flag] { return *flag; };
    co_await engine::Until(ready);
    self->log.push_back("until@" + std::to_string(engine::Time::frameCount()));
}

engine::Routine Throws(Runner* self) {
    self->log.push_back("before");
    // Waiting first makes the exception come out of a later frame step and not out of
    // StartRoutine.
    co_await engine::NextFrame();
    throw std::runtime_error("routine failed on purpose");
}

}  // namespace

TEST_F(EngineTest, RoutineStepsRunAtTheirFramePoints) {
    Runner& runner = GameObject::Create().AddComponent<Runner>();
    Step(0.1);  // frame 1
    runner.StartRoutine(WaitsEachKind(&runner));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"first@1"})) << "the first step runs inside StartRoutine";
    Steps(6, 0.1);  // frames 2..7: 0.5 s of game time after frame 2's end of frame
    EXPECT_EQ(runner.log, (std::vector<std::string>{"first@1", "next@2", "end@2", "seconds@7"}));
}

TEST_F(EngineTest, TimeScaleZeroStallsGameTimeWaitsButNotRealTimeOnes) {
    Runner& runner = GameObject::Create().AddComponent<Runner>();
    // At scale 0 game time stands still while frames and real time go on. The frame waits still
    // finish in frame 1, and the 0.25 s real wait ends in frame 3, the first to reach 0.3 s.
    engine::Time::SetTimeScale(0.0f);
    runner.StartRoutine(WaitsEachKind(&runner));
    runner.StartRoutine(WaitsRealSeconds(&runner));
    runner.Invoke("Ping", 0.1f);
    Steps(10, 0.1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"first@0", "next@1", "end@1", "real@3"}));

    engine::Time::SetTimeScale(1.0f);
    // Frames 11 to 15. The 0.1 s call comes due after one of them and the 0.5 s wait after five,
    // with nothing credited for the ten stalled frames.
    Steps(5, 0.1);
    EXPECT_EQ(runner.log,
              (std::vector<std::string>{"first@0", "next@1", "end@1", "real@3", "Ping@11", "seconds@15"}));
}

TEST_F(EngineTest, OneRoutineCanBeStoppedAlone) {
    Runner& runner = GameObject::Create().AddComponent<Runner>();
    const engine::RoutineId first = runner.StartRoutine(WaitsEachKind(&runner));
    runner.StartRoutine(WaitsRealSeconds(&runner));
    // The first entry stays in the log because that step already ran inside StartRoutine; stopping
    // prevents the steps after it.
    runner.StopRoutine(first);
    runner.StopRoutine(first + 100);  // unknown: ignored
    Steps(20, 0.1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"first@0", "real@3"}));
}

TEST_F(EngineTest, UntilIsCheckedOnceAFrameAfterUpdate) {
    Runner& runner = GameObject::Create().AddComponent<Runner>();
    bool flag = true;
    runner.StartRoutine(WaitsUntil(&runner, &flag));
    EXPECT_TRUE(runner.log.empty()) << "a predicate already true still waits for the next frame";
    Step();
    EXPECT_EQ(runner.log, (std::vector<std::string>{"until@1"}));
}

TEST_F(EngineTest, RoutinesEndWithTheirObjectAndAThrowOnlyEndsItsRoutine) {
    Runner& runner = GameObject::Create("Runner").AddComponent<Runner>();
    runner.StartRoutine(WaitsEachKind(&runner));
    // Off and on again with no frame between, so a mere pause would let the routine go on in the
    // steps below.
    runner.gameObject().SetActive(false);
    runner.gameObject().SetActive(true);
    // These twenty frames are also why the second half of the test logs its call at frame 21.
    Steps(20, 0.1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"first@0"})) << "deactivation stops routines for good";

    engine::ConsoleCapture console;
    Runner& other = GameObject::Create("Other").AddComponent<Runner>();
    other.StartRoutine(Throws(&other));
    // A zero delay still waits for the next frame. That is the frame in which the routine throws,
    // so the entry shows that the exception did not stop the object's other work.
    other.Invoke("Ping", 0.0f);
    Steps(2);
    EXPECT_TRUE(console.Contains("routine failed on purpose"));
    EXPECT_EQ(other.log, (std::vector<std::string>{"before", "Ping@21"}));
}

TEST_F(EngineTest, DelayedCallsRunInDueOrderAndDieWithTheirBehaviour) {
    Runner& runner = GameObject::Create().AddComponent<Runner>();
    // The longer delay is requested first, so running calls in request order would not give the
    // log expected below.
    runner.Invoke("Ping", 0.3f);
    runner.Invoke("Ping", 0.1f);
    EXPECT_TRUE(runner.IsInvoking("Ping"));
    Steps(2, 0.1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"Ping@1"}));
    // Two frames have passed, so the 0.3 s call is still pending and is dropped one frame before
    // it is due.
    runner.CancelInvoke("Ping");
    Steps(5, 0.1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"Ping@1"}));

    engine::ConsoleCapture console;
    // No method was made invokable under this name, so the call ends in a console message and not
    // in an exception.
    runner.Invoke("Pong", 0.0f);
    Step();
    EXPECT_EQ(console.texts(),
              (std::vector<std::string>{"Trying to Invoke method: Runner.Pong couldn't be called."}));

    runner.Invoke("Ping", 0.1f);
    // The call is still pending here, and the runner reference must not be used after this line.
    engine::Destroy(runner.gameObject());
    Steps(3, 0.1);  // nothing left to call, nothing crashes
}

// Each behaviour's own calls are counted apart from the others': cancelling, asking and running
// one behaviour's calls never touches another's, and a call that ran is no longer pending.
TEST_F(EngineTest, DelayedCallsOfOneBehaviourAreCancelledAndAskedAfterApartFromOthers) {
    Runner& a = GameObject::Create("A").AddComponent<Runner>();
    Runner& b = GameObject::Create("B").AddComponent<Runner>();
    EXPECT_FALSE(a.IsInvoking("Ping")) << "a name no call was ever delayed by";
    a.Invoke("Ping", 0.1f);
    a.Invoke("Ping", 0.5f);
    b.Invoke("Ping", 0.1f);
    a.CancelInvoke("Pong");  // a name a has nothing pending under
    // After 0.2 s both 0.1 s calls have run, and the 0.5 s call of a is the one left.
    Steps(2, 0.1);
    EXPECT_EQ(a.log.size(), 1u);
    EXPECT_EQ(b.log.size(), 1u);
    EXPECT_TRUE(a.IsInvoking("Ping")) << "the later call still waits";
    EXPECT_FALSE(b.IsInvoking("Ping")) << "b's only call ran";

    // Without a name, this drops whatever a still has pending.
    a.CancelInvoke();
    b.Invoke("Ping", 0.1f);
    // Together with the two earlier frames this makes 0.8 s, well past the 0.5 s at which the
    // cancelled call would have run.
    Steps(6, 0.1);
    EXPECT_EQ(a.log.size(), 1u) << "the cancelled call ran";
    EXPECT_EQ(b.log.size(), 2u);
    a.Invoke("Ping", 0.1f);
    EXPECT_TRUE(a.IsInvoking("Ping")) << "cancelling everything leaves a free to delay again";
}
