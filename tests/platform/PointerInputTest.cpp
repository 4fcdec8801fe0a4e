/*
 * Scripted pointer events go into a PointerInput, and what engine::Input then reports for button 0
 * and the mouse position is checked frame by frame. A case applies the events of one gap, samples
 * one frame and compares the result with the expected state, so the order of events within a gap
 * matters as much as the gap they fall in. The results are read from static engine::Input
 * functions, which outlive a case, so they are reset before each case and after the last.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/input/Input.h>
#include "engine/input/PointerInput.h"

namespace {

// What the engine reads in one frame.
struct Seen {
    bool held, pressed, released;
    glm::vec2 at;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Sample has to come first: the getters read engine::Input and not `input`, so without it they
// would return the previous frame's state.
Seen Frame(engine::PointerInput& input, std::uint64_t frame) {
    input.Sample(frame);
    return {engine::Input::GetMouseButton(0), engine::Input::GetMouseButtonDown(0),
            engine::Input::GetMouseButtonUp(0), engine::Input::mousePosition()};
}

// Lets a failed comparison print the flags and position. It stands in the same namespace as Seen
// so that the test library finds it by argument lookup.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{held " << s.held << ", pressed " << s.pressed << ", released " << s.released << ", at "
               << s.at.x << "," << s.at.y << "}";
}

}  // namespace

TEST(PointerInputTest, EveryPressAndReleaseReachesTheEngineInOrder) {
    using Events = std::function<void(engine::PointerInput&)>;
    struct Case {
        const char* what;
        // Entry 0 runs before frame 1, and an empty lambda stands for a gap in which nothing
        // happened.
        std::vector<Events> betweenFrames;  // events before frame 1, 2, ...
        // The length of this list sets how many frames are sampled.
        std::vector<Seen> frames;
    };
    const glm::vec2 a{10, 20}, b{30, 40}, c{50, 60};
    const Case cases[] = {
        {"press, hold, release",
         {[&](auto& p) { p.Press(a); }, [&](auto& p) { p.Move(b); }, [&](auto& p) { p.Release(c); },
          [](auto&) {}},
         {{true, true, false, a},
          {true, false, false, b},
          {false, false, true, c},
          {false, false, false, c}}},
        {"a tap between two frames is one frame with both flags, where it was released",
         {[&](auto& p) { p.Press(a), p.Release(b), p.Move(c); }, [](auto&) {}},
         {{false, true, true, b}, {false, false, false, c}}},
        {"a release counts where it happened; a press follows the pointer",
         {[&](auto& p) { p.Press(a), p.Move(b); }, [&](auto& p) { p.Release(c), p.Move(a); }, [](auto&) {}},
         {{true, true, false, b}, {false, false, true, c}, {false, false, false, a}}},
        {"release and press again between frames: the release first, the press next frame",
         {[&](auto& p) { p.Press(a); }, [&](auto& p) { p.Release(b), p.Press(c); }, [](auto&) {}},
         {{true, true, false, a}, {false, false, true, b}, {true, true, false, c}}},
        {"two taps between frames: one a frame",
         {[&](auto& p) { p.Press(a), p.Release(a), p.Press(b), p.Release(b); }, [](auto&) {}, [](auto&) {}},
         {{false, true, true, a}, {false, true, true, b}, {false, false, false, b}}},
        {"a second press without a release counts once",
         {[&](auto& p) { p.Press(a), p.Press(b); }, [](auto&) {}},
         {{true, true, false, b}, {true, false, false, b}}},
        {"a release with nothing pressed is nothing",
         {[&](auto& p) { p.Release(a); }},
         {{false, false, false, a}}},
    };
    for (const Case& c : cases) {
        engine::Input::Reset();
        engine::PointerInput input;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            // A list of events shorter than the frames is allowed; the remaining frames are then
            // sampled without new events.
            if (f < c.betweenFrames.size()) c.betweenFrames[f](input);
            EXPECT_EQ(Frame(input, f + 1), c.frames[f]) << c.what << ", frame " << f + 1;
        }
    }
    // Leaves no button or position behind for later tests in the same process.
    engine::Input::Reset();
}
