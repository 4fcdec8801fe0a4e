// The desktop's sound output: without a device it says so once and the game goes on; with one it
// mixes what the engine's voices say. SDL's "disk" driver stands in for speakers: it writes the
// mixed samples to a file, which the test reads back.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <engine/audio/AudioClip.h>
#include <engine/core/Console.h>
#include <platform/SoundOutput.h>

namespace {

class SoundOutputTest : public ::testing::Test {
protected:
    // The terminal is silenced because a warning is expected here; the lines are checked through
    // the capture instead.
    SoundOutputTest() { engine::Console::SetTerminalEnabled(false); }
    ~SoundOutputTest() override {
        engine::Console::SetTerminalEnabled(true);
        // Puts the dummy driver back, so a later test in this process does not go on writing to
        // the disk driver's file.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    engine::ConsoleCapture console;
};

// Counts 16-bit samples further than 1000 from zero. A file that cannot be opened reads as empty
// and counts 0.
std::size_t LoudSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t loud = 0;
    // Steps a sample at a time; the bound drops an odd byte left at the end.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The low byte comes first: 9000 is stored as 0x28, 0x23 and becomes 0x28 | 0x2300. The
        // low byte is made unsigned, or its sign bits would overwrite the high byte.
        const auto sample =
            static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | bytes[i + 1] << 8);
        loud += std::abs(sample) > 1000 ? 1 : 0;
    }
    return loud;
}

}  // namespace

TEST_F(SoundOutputTest, WithoutADeviceItWarnsOnceAndStaysQuiet) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::SoundOutput output;
    EXPECT_FALSE(output.Open());
    EXPECT_FALSE(output.isOpen());
    const engine::AudioClip clip("beep", 1, 1000, std::vector<std::int16_t>(1000, 9000));
    output.Sync({engine::AudioVoice{{7, 1}, &clip, 1, 1.0f, 1.0f, false, 0.0f}});  // nothing to play on
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(console.lines()[0].text.find("no sound device"), std::string::npos) << console.lines()[0].text;
}

TEST_F(SoundOutputTest, AVoiceIsMixedAtItsVolume) {
    // The process id keeps test runs at the same time from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("glyph-sound-output-" + std::to_string(getpid()) + ".raw");
    // SDL reads these variables while opening the audio device, so they are set before Open.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    const engine::AudioClip clip("beep", 1, 22050, std::vector<std::int16_t>(22050, 9000));
    {
        platform::SoundOutput output;
        ASSERT_TRUE(output.Open()) << (console.lines().empty() ? "" : console.lines()[0].text);
        output.Sync({engine::AudioVoice{{7, 1}, &clip, 1, 0.0f, 1.0f, true, 0.0f}});
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        // Closing ends the writing before the file is read back.
        output.Close();
    }
    EXPECT_EQ(LoudSamples(file), 0u) << "a voice at volume 0 is silent";
    {
        platform::SoundOutput output;
        ASSERT_TRUE(output.Open());
        output.Sync({engine::AudioVoice{{7, 1}, &clip, 1, 1.0f, 1.0f, true, 0.0f}});
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        output.Close();
    }
    // Only a lower bound, since how much is written in 150 ms depends on timing.
    EXPECT_GT(LoudSamples(file), 1000u) << "a voice at full volume is heard";
    std::filesystem::remove(file);
}
