#include <engine/input/Input.h>
#include <engine/input/InputRecording.h>

#include "EngineFixture.h"

TEST(InputRecordingTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"5 down 1\n", "t.txt:1: expected X and Y after 'down'"},
        {"# comment\n\n7 button\n", "t.txt:3: expected one button name after 'button'"},
        {"x button Play\n", "t.txt:1: expected a frame number (1 or more) first, got 'x'"},
        {"0 quit\n", "t.txt:1: expected a frame number (1 or more) first, got '0'"},
        {"9 quit\n8 quit\n", "t.txt:2: frame 8 comes after frame 9"},
        {"3 wave 1 2\n", "t.txt:1: unknown event 'wave' (down, move, up, button, quit)"},
        {"3 quit now\n", "t.txt:1: nothing may follow 'quit'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::InputRecording::Parse(c.text, "t.txt", error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    auto ok = engine::InputRecording::Parse("1 down 10 20 # press\n2 move 11.5 21\n2 up 12 22\n4 quit\n",
                                            "t.txt", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->events().size(), 4u);
    EXPECT_EQ(ok->quitFrame(), 4u);
    EXPECT_EQ(ok->ToText(), "1 down 10 20\n2 move 11.5 21\n2 up 12 22\n4 quit\n");
}

TEST_F(EngineTest, ReplayDrivesThePointerFrameByFrame) {
    std::string error;
    auto recording = engine::InputRecording::Parse(
        "1 down 10 20\n2 move 30 40\n3 up 50 60\n5 down 1 1\n5 up 2 2\n"
        "5 button Play\n",
        "r.txt", error);
    ASSERT_TRUE(recording) << error;
    std::vector<std::string> buttons;
    engine::ReplaySource replay(std::move(*recording),
                                [&](const std::string& name) { buttons.push_back(name); });
    engine::Input::Reset();
    world().SetInputSource(&replay);
    struct Frame {
        bool down, held, up;
        glm::vec2 position;
    };
    const Frame expected[] = {{true, true, false, {10, 20}},
                              {false, true, false, {30, 40}},
                              {false, false, true, {50, 60}},
                              {false, false, false, {50, 60}},
                              {true, false, true, {2, 2}}};  // a tap: pressed and released in one frame
    for (const Frame& f : expected) {
        Step();
        EXPECT_EQ(engine::Input::GetMouseButtonDown(0), f.down) << "frame " << world().frameCount();
        EXPECT_EQ(engine::Input::GetMouseButton(0), f.held) << "frame " << world().frameCount();
        EXPECT_EQ(engine::Input::GetMouseButtonUp(0), f.up) << "frame " << world().frameCount();
        EXPECT_EQ(engine::Input::mousePosition(), f.position) << "frame " << world().frameCount();
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"Play"}));
    EXPECT_TRUE(replay.finished());
    world().SetInputSource(nullptr);
    engine::Input::Reset();
}
