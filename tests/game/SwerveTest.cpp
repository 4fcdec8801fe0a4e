#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/input/InputSource.h>

#include "KelvoStandardUtils/Scripts/Core/SwerveController.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/ISwerveService.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/PlayerMediator.h"
#include "KelvoStandardUtils/TovuFramework/Scripts/Other/SwerveService.h"
#include "ServiceFrameworkFixture.h"

namespace {

using fw::Other::PlayerMediator;
using fw::Other::SwerveService;
using KelvoStandardUtils::Scripts::Core::SwerveController;

// One frame of pointer input: held or not, at this position; what the step should leave.
struct PointerFrame {
    bool down;
    float position;
    float expected;  // the service's local x, or the controller's value
    bool announced;  // the service fired "ON_SWERVE" / the controller invoked its list
};

class SwerveTest : public ServiceFrameworkTest {
protected:
    SwerveTest() {
        Start();
        swerve = dynamic_cast<SwerveService*>(Service<fw::Other::ISwerveService>());
        swerve->canSwerve = true;
        swerve->swerveSpeed = 1.0f;
        swerve->clampX = 2.0f;
        mediator = &engine::GameObject::Create("Player").AddComponent<PlayerMediator>();
    }

    // The mediator writes the service's LastPosition() once per event it hears.
    std::size_t Heard() const {
        std::size_t lines = 0;
        for (const auto& line : console.lines())
            lines += line.level == engine::LogLevel::Info ? 1 : 0;
        return lines;
    }

    void Play(const std::vector<PointerFrame>& frames) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const PointerFrame& f = frames[i];
            engine::Input::SetPointer(f.down, {f.position, 300.0f});
            const std::size_t before = Heard();
            Step();
            EXPECT_FLOAT_EQ(swerve->transform().localPosition().x, f.expected);
            EXPECT_EQ(Heard() - before, f.announced ? 1u : 0u);
            if (f.announced) {
                EXPECT_FLOAT_EQ(mediator->transform().position().x, f.expected);
            }
        }
    }

    SwerveService* swerve = nullptr;
    PlayerMediator* mediator = nullptr;
};

TEST_F(SwerveTest, TheServiceMovesWithinItsClampAndAnnouncesEveryHeldFrame) {
    // 0.25 s frames, 1 unit per pixel per second, clamp 2.
    Play({
        {true, 100.0f, 0.0f, true},  // the press takes the reference
        {true, 104.0f, 1.0f, true},
        {true, 140.0f, 2.0f, true},  // 9 more, held at the clamp
        {true, 140.0f, 2.0f, true},  // still, still announced
        {true, 20.0f, -2.0f, true},
        {false, 20.0f, -2.0f, false},
        {true, 28.0f, -2.0f, true},  // a new press re-takes the reference
        {true, 32.0f, -1.0f, true},
    });
    EXPECT_FLOAT_EQ(swerve->LastPosition(), 32.0f);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SwerveTest, ADragAtTheLeftEdgeOrWithClampZeroMovesNothing) {
    Play({{true, 0.0f, 0.0f, true},
          {true, 0.0f, 0.0f, true},
          {true, 0.0f, 0.0f, true},
          {false, 0.0f, 0.0f, false}});
    swerve->clampX = 0.0f;
    Play({{true, 100.0f, 0.0f, true}, {true, 300.0f, 0.0f, true}, {true, 0.0f, 0.0f, true}});
}

TEST_F(SwerveTest, SwervingOffTouchesNothing) {
    swerve->canSwerve = false;
    Play({{true, 100.0f, 0.0f, false}, {true, 200.0f, 0.0f, false}});
    EXPECT_EQ(swerve->LastPosition(), 0.0f);
}

TEST_F(SwerveTest, AReEnabledMediatorHearsEachEventOnce) {
    mediator->SetEnabled(false);
    engine::Input::SetPointer(true, {100.0f, 300.0f});
    Step();
    EXPECT_EQ(Heard(), 0u);
    mediator->SetEnabled(true);
    Play({{true, 104.0f, 1.0f, true}, {true, 108.0f, 2.0f, true}});
}

class SwerveControllerTest : public SwerveTest {
protected:
    struct Values {
        void Take(float value) { taken.push_back(value); }
        std::vector<float> taken;
    };

    SwerveControllerTest() {
        controller = &engine::GameObject::Create("Controller").AddComponent<SwerveController>();
        controller->OnSwerveChanged.AddListener(&values, &Values::Take);
    }

    // One physics step per 0.02 s frame; 0.5 per pixel per second makes 0.01 per pixel.
    void Drag(const std::vector<PointerFrame>& frames) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const PointerFrame& f = frames[i];
            engine::Input::SetPointer(f.down, {300.0f, f.position});
            const std::size_t before = values.taken.size();
            Step(0.02);
            ASSERT_EQ(values.taken.size() - before, f.announced ? 1u : 0u);
            if (f.announced) {
                EXPECT_NEAR(values.taken.back(), f.expected, 1e-4);
            }
        }
    }

    SwerveController* controller = nullptr;
    Values values;
};

TEST_F(SwerveControllerTest, TheValueStaysWithinZeroAndClampYAndCarriesOverDrags) {
    swerve->canSwerve = false;
    Drag({
        {true, 500.0f, 0.0f, true},
        {true, 100.0f, 0.0f, true},  // down from the start: stays 0
        {true, 300.0f, 2.0f, true},
        {true, 30300.0f, 120.0f, true},
        {false, 30300.0f, 0.0f, false},
        {true, 1000.0f, 120.0f, true},  // a new drag starts from the value left
        {true, 900.0f, 119.0f, true},
        {false, 900.0f, 0.0f, false},
        {true, 0.0f, 119.0f, true},  // at the bottom edge the reference is retaken every step
        {true, 0.0f, 119.0f, true},
    });
    controller->canSwerve = false;
    Drag({{true, 500.0f, 0.0f, false}, {true, 600.0f, 0.0f, false}});
}

// Input as the platform gives it: sampled in the frame's input step, after its physics steps.
struct SampledPointer final : engine::InputSource {
    void Sample(std::uint64_t) override { engine::Input::SetPointer(down, {300.0f, y}); }
    bool down = false;
    float y = 0.0f;
};

TEST_F(SwerveControllerTest, APressFollowedByAFrameWithoutPhysicsStepStillTakesTheReference) {
    swerve->canSwerve = false;
    SampledPointer pointer;
    world().SetInputSource(&pointer);
    const auto frame = [&](bool down, float y, double seconds) {
        pointer.down = down;
        pointer.y = y;
        Step(seconds);
    };
    frame(true, 1000.0f, 0.02);
    frame(true, 1100.0f, 0.02);
    frame(true, 1100.0f, 0.02);
    frame(false, 1100.0f, 0.02);
    ASSERT_FALSE(values.taken.empty());
    EXPECT_NEAR(values.taken.back(), 1.0f, 1e-4);
    frame(true, 500.0f, 0.02);   // pressed in this frame's input step
    frame(true, 500.0f, 0.005);  // no physics step: the next sample clears the press flag
    frame(true, 500.0f, 0.02);
    EXPECT_NEAR(values.taken.back(), 1.0f, 1e-4) << "the new drag starts from 500, not from 1100";
    world().SetInputSource(nullptr);
}

}  // namespace
