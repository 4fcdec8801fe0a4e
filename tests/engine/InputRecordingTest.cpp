/*
 * Covers the text form of recorded input, from parsing to replay. Parse takes a whole string and
 * Read a stream; both yield a recording or an error that opens with the given name and a line
 * number, and ToText turns a recording back into text. The last test moves a parsed recording into
 * a ReplaySource, attaches that to the World, and compares the engine's Input with a table after
 * each Step. Input is reached through static calls, so that test resets it before and after.
 */
#include <engine/input/Input.h>
#include <engine/input/InputRecording.h>

#include <sstream>
#include <streambuf>

#include "EngineFixture.h"

TEST(InputRecordingTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"5 down 1\n", R"(t.txt:1: expected X and Y after 'down': "5 down 1")"},
        {"# comment\n\n7 button\n", R"(t.txt:3: expected one button name after 'button': "7 button")"},
        {"x button Play\n",
         R"(t.txt:1: expected a frame number (1 or more) first, got 'x': "x button Play")"},
        {"0 quit\n", R"(t.txt:1: expected a frame number (1 or more) first, got '0': "0 quit")"},
        {"9 quit\n8 quit\n", R"(t.txt:2: frame 8 comes after frame 9: "8 quit")"},
        {"3 wave 1 2\n", R"(t.txt:1: unknown event 'wave' (down, move, up, button, quit): "3 wave 1 2")"},
        {"3 quit now\n", R"(t.txt:1: nothing may follow 'quit': "3 quit now")"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::InputRecording::Parse(c.text, "t.txt", error));
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // Frames may repeat but not go back: two events share frame 2 here. The trailing comment is
    // dropped, so ToText does not write it.
    auto ok = engine::InputRecording::Parse("1 down 10 20 # press\n2 move 11.5 21\n2 up 12 22\n4 quit\n",
                                            "t.txt", error);
    ASSERT_TRUE(ok) << error;
    // The quit line is kept as an event as well as setting quitFrame, which makes four.
    EXPECT_EQ(ok->events().size(), 4u);
    EXPECT_EQ(ok->quitFrame(), 4u);
    EXPECT_EQ(ok->ToText(), "1 down 10 20\n2 move 11.5 21\n2 up 12 22\n4 quit\n");
}

namespace {

// Passed as the last argument of Parse and Read, this is the list a button name must be in; the
// refusal of 'Jump' recites it.
const std::string_view kButtons[] = {"PlayButton", "PauseButton"};

struct HostileLine {
    const char* name;
    std::string text;
    std::string error;  // what the message must begin with
};

// NulInAName gives its length, 21, because a string built from the bare literal would end at the
// NUL. LongWord makes a line of 155 characters, below the limit of 200, so it gets as far as the
// frame number check, while HugeLine is refused for its length alone.
const HostileLine kHostileLines[] = {
    {"NotANumberX", "1 down nan 5\n",
     "t.txt:1: expected X and Y after 'down' as numbers from -100000 to 100000"},
    {"InfiniteY", "1 move 5 inf\n", "t.txt:1: expected X and Y after 'move' as numbers"},
    {"FarAway", "1 down 1 2\n2 up 1e30 2\n", "t.txt:2: expected X and Y after 'up' as numbers"},
    {"UnknownButton", "1 button PlayButton\n4 button Jump\n",
     R"(t.txt:2: unknown button 'Jump' (PlayButton, PauseButton): "4 button Jump")"},
    {"NulInAName", std::string("3 button Play\0Button\n", 21),
     R"(t.txt:1: the line holds a NUL byte: "3 button Play\x00Button")"},
    {"EscapeCode", "3 button \x1b[31mPlayButton\n",
     R"(t.txt:1: the line holds a control character: "3 button \x1b)"},
    {"LongWord", std::string(150, 'x') + " quit\n",
     "t.txt:1: expected a frame number (1 or more) first, got 'xxxxxxxxxxxxxxxxxxxxxxxx...': \"xxxx"},
    {"HugeLine", "1 move 1 2\n2 move " + std::string(50'000'000, '7') + " 1\n",
     "t.txt:2: the line is longer than 200 characters: \"2 move 7777"},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const HostileLine& line, std::ostream* out) {
    *out << line.name;
}

class HostileLineTest : public testing::TestWithParam<HostileLine> {};

TEST_P(HostileLineTest, IsRefusedAtParseTimeWithItsLineAndAShortQuote) {
    std::string error;
    EXPECT_FALSE(engine::InputRecording::Parse(GetParam().text, "t.txt", error, kButtons));
    EXPECT_TRUE(error.starts_with(GetParam().error)) << error;
    // Holds even for the line of fifty million digits, so a message may quote only the start of
    // its line.
    EXPECT_LT(error.size(), 200u) << "the quote is short";

    std::istringstream stream(GetParam().text);
    std::string streamed;
    EXPECT_FALSE(engine::InputRecording::Read(stream, "t.txt", streamed, kButtons));
    EXPECT_EQ(streamed, error) << "a file read line by line says the same";
}

// The name field becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(InputRecording, HostileLineTest, testing::ValuesIn(kHostileLines),
                         [](const auto& info) { return std::string(info.param.name); });

// An endless stream of NUL bytes, as /dev/zero gives.
class Zeros : public std::streambuf {
protected:
    // The stream calls this when its buffer is used up. It offers 4096 fresh NULs each time and
    // never returns end of file; the 0 returned is the first of those characters.
    int_type underflow() override {
        std::fill(std::begin(buffer_), std::end(buffer_), '\0');
        setg(buffer_, buffer_, buffer_ + sizeof buffer_);
        ++refills;
        return 0;
    }

public:
    // Lets the test see how much was read, in units of one buffer.
    int refills = 0;

private:
    char buffer_[4096];
};

}  // namespace

TEST(InputRecordingTest, AnEndlessFileIsRefusedAfterABoundedRead) {
    Zeros zeros;
    std::istream in(&zeros);
    std::string error;
    EXPECT_FALSE(engine::InputRecording::Read(in, "/dev/zero", error));
    EXPECT_TRUE(error.starts_with("/dev/zero:1: the line is longer than 200 characters")) << error;
    // One refill already holds 4096 characters, far beyond the limit of 200, so the reader has to
    // give up inside the first buffer rather than wait for a newline that never comes.
    EXPECT_LE(zeros.refills, 1);
}

TEST(InputRecordingTest, AnyButtonNameIsAcceptedWhenNoneAreKnown) {
    std::string error;
    EXPECT_TRUE(engine::InputRecording::Parse("1 button Anything\n", "t.txt", error)) << error;
}

TEST(InputRecordingTest, PositionsWrittenReadBackExactly) {
    engine::InputRecording recording;
    engine::InputEvent event;
    event.frame = 3;
    event.kind = engine::InputEvent::Kind::Move;
    // Values that rounding to a few digits would change, one of them close to the lower limit of
    // -100000. The comparison below is exact, so ToText must write enough digits to restore the
    // same floats.
    for (const glm::vec2 position : {glm::vec2(0.1f, 1234.5677f), glm::vec2(-99999.99f, 1e-7f)}) {
        event.position = position;
        recording.Add(event);
    }
    std::string error;
    const auto back = engine::InputRecording::Parse(recording.ToText(), "t.txt", error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->events().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(back->events()[i].position, recording.events()[i].position) << recording.ToText();
}

TEST_F(EngineTest, ReplayDrivesThePointerFrameByFrame) {
    std::string error;
    auto recording = engine::InputRecording::Parse(
        "1 down 10 20\n2 move 30 40\n3 up 50 60\n5 down 1 1\n5 up 2 2\n"
        "5 button Play\n",
        "r.txt", error);
    ASSERT_TRUE(recording) << error;
    std::vector<std::string> buttons;
    // The replay takes over the recording, which must not be used afterwards, and its callback
    // holds a reference to buttons, which therefore is declared first.
    engine::ReplaySource replay(std::move(*recording),
                                [&](const std::string& name) { buttons.push_back(name); });
    engine::Input::Reset();
    world().SetInputSource(&replay);
    struct Frame {
        bool down, held, up;
        glm::vec2 position;
    };
    // One row per Step, starting with frame 1. Frame 4 has no line in the recording, so the
    // pointer stays at 50, 60 with nothing pressed. In frame 5 both edges are reported though the
    // button is not held, and the position is that of the later event.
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
    // The World was given the address of a local and outlives this function's body, so the source
    // is detached while it still exists.
    world().SetInputSource(nullptr);
    engine::Input::Reset();
}
