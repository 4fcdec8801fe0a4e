// Audio as the engine keeps it: WAV clips, sources that play, loop and stop on the frame clock,
// mixers whose exposed parameters silence their groups — all without any sound device.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "TestTempPath.h"

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioMixer.h>
#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/data/AssetStore.h>
#include <engine/data/Paths.h>
#include <engine/start/EngineStart.h>

#include "EngineFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// At the default rate of 1000 a frame lasts one millisecond. Values run from -1000 to 999 and do
// not repeat within 2000 samples, so a shifted or swapped sample shows up in a comparison. The
// arithmetic is unsigned: for i = 0 it wraps below zero, and the narrowing to 16 bits brings back
// -1000.
engine::AudioClip Tone(int channels, int frames, int rate = 1000) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frames * channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(i * 97 % 2000 - 1000);
    return engine::AudioClip("tone", channels, rate, samples);
}

// Overwrites two bytes in WAV's little-endian order, low byte first: 3 at offset 20 gives 3, 0.
// Both positions must already exist in b.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

TEST(AudioClipTest, AWavFileReadsBackAsItWasWritten) {
    // The length is 250 / 1000 = 0.25 s for both channel counts, although the stereo clip holds
    // 500 samples.
    for (int channels : {1, 2}) {
        const engine::AudioClip clip = Tone(channels, 250);
        std::string error;
        const auto back = engine::AudioClip::ParseWav(clip.ToWav(), "tone.wav", error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->channels(), channels);
        EXPECT_EQ(back->frequency(), 1000);
        EXPECT_EQ(back->samples(), clip.samples());
        EXPECT_FLOAT_EQ(back->length(), 0.25f);
    }
}

// Each damaged file is refused with one message that names it and says what is wrong.
struct BadWav {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*damage)(Bytes&);
    const char* expected;  // what the message must contain
};
// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BadWav& c, std::ostream* os) {
    *os << c.name;
}

class BadWavTest : public ::testing::TestWithParam<BadWav> {};

TEST_P(BadWavTest, IsRefusedWithItsNameAndTheReason) {
    // Each case starts from a good file: a 44-byte header, then 100 mono frames in 200 bytes.
    // CutOff leaves 190 bytes where the header still promises 200. HalfAFrame lowers the size at
    // byte 40 to 199 and drops one byte, so the chunk is complete but ends in the middle of a
    // sample.
    Bytes bytes = Tone(1, 100).ToWav();
    GetParam().damage(bytes);
    std::string error;
    EXPECT_FALSE(engine::AudioClip::ParseWav(bytes, "sounds/bad.wav", error));
    EXPECT_TRUE(error.starts_with("sounds/bad.wav: ")) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The fmt chunk starts at byte 20 (format tag), channels at 22, bits per sample at 34; data at 36.
INSTANTIATE_TEST_SUITE_P(
    AudioClip, BadWavTest,
    ::testing::Values(BadWav{"NotRiff", [](Bytes& b) { b[0] = 'X'; }, "not a WAV file"},
                      BadWav{"Empty", [](Bytes& b) { b.clear(); }, "not a WAV file"},
                      BadWav{"FloatSamples", [](Bytes& b) { Put16(b, 20, 3); }, "is not PCM"},
                      BadWav{"EightBit", [](Bytes& b) { Put16(b, 34, 8); }, "8-bit samples"},
                      BadWav{"ThreeChannels", [](Bytes& b) { Put16(b, 22, 3); }, "3 channels"},
                      BadWav{"CutOff", [](Bytes& b) { b.resize(b.size() - 10); }, "chunk is cut off"},
                      BadWav{"NoData", [](Bytes& b) { b.resize(36); }, "no \"data\" chunk"},
                      BadWav{"HalfAFrame",
                             [](Bytes& b) { b[40] = static_cast<std::uint8_t>(b[40] - 1), b.pop_back(); },
                             "whole sample frames"}),
    [](const auto& info) { return std::string(info.param.name); });

// Parameters are exposed before the groups that name them, and the parent group is added before
// its child. A group has no stored loudness: gain() gives a new answer after each SetFloat, with
// no other call between. Setting a name that was not exposed returns false.
TEST(AudioMixerTest, AGroupIsAsLoudAsItsParameterAndItsParents) {
    engine::AudioMixer mixer;
    mixer.ExposeParameter("myMasterVol", 1.0f);
    mixer.ExposeParameter("clicks", 0.5f);
    engine::AudioMixerGroup& master = mixer.AddGroup("Master", "myMasterVol");
    engine::AudioMixerGroup& clicks = mixer.AddGroup("Clicks", "clicks", &master);
    EXPECT_FLOAT_EQ(clicks.gain(), 0.5f);
    EXPECT_TRUE(mixer.SetFloat("myMasterVol", 0.0f));
    EXPECT_FLOAT_EQ(clicks.gain(), 0.0f) << "silencing the master silences its children";
    EXPECT_TRUE(mixer.SetFloat("myMasterVol", 7.0f));
    EXPECT_FLOAT_EQ(master.gain(), 1.0f) << "a parameter above 1 is as loud as 1";
    EXPECT_FALSE(mixer.SetFloat("unknown", 1.0f));
}

class MixerFileTest : public ::testing::Test {
protected:
    // The path contains the running test's name, so tests of this fixture do not share a folder.
    // The destructor removes it with all its contents.
    MixerFileTest() : folder_(TestTempPath("glyph-mixer-")) { std::filesystem::create_directories(folder_); }
    ~MixerFileTest() override { std::filesystem::remove_all(folder_); }
    // Writes the text to a file, loads it and returns the error message; an empty string means the
    // load succeeded. Each call overwrites the same file and replaces mixer_, so group pointers
    // from an earlier call must not be kept.
    std::string Load(const std::string& text) {
        const auto file = folder_ / "m.mixer";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadDescription opens the file.
        std::ofstream(file) << text;
        std::string error;
        mixer_ = engine::AudioMixer::LoadDescription(file, error);
        return error;
    }
    std::unique_ptr<engine::AudioMixer> mixer_;

private:
    std::filesystem::path folder_;
};

TEST_F(MixerFileTest, ReadsGroupsAndParameters) {
    ASSERT_EQ(Load(R"({"groups": [{"name": "Master", "volume": "v"}, {"name": "Fx", "parent": "Master"}],
                       "parameters": {"v": 1}})"),
              "");
    ASSERT_TRUE(mixer_->FindGroup("Fx"));
    // Fx names no parameter of its own, so the 0 can only reach it through its parent, Master.
    mixer_->SetFloat("v", 0.0f);
    EXPECT_FLOAT_EQ(mixer_->FindGroup("Fx")->gain(), 0.0f);
}

TEST_F(MixerFileTest, MistakesThatWouldMuteASoundSilentlyFailTheLoad) {
    // The group refers to a parameter although the file declares none.
    EXPECT_NE(Load(R"({"groups": [{"name": "Master", "volume": "nope"}]})").find("\"nope\" is not among"),
              std::string::npos);
    // A parent must appear earlier in the list than its children; here it does not appear at all.
    EXPECT_NE(Load(R"({"groups": [{"name": "Fx", "parent": "Master"}]})").find("a group declared before"),
              std::string::npos);
    EXPECT_NE(Load(R"({"groups": []})").find("at least one group"), std::string::npos);
    // A misspelt key is an error in itself, so a typing mistake is reported and not skipped.
    EXPECT_NE(Load(R"({"groupz": []})").find("unknown key"), std::string::npos);
    EXPECT_NE(Load("not json").find("not valid JSON"), std::string::npos);
}

// Gives each test a running headless world, a short clip and a mixer with one group at full
// volume. The sources hold plain pointers to the fixture's clip and group.
class AudioSourceTest : public EngineTest {
protected:
    AudioSourceTest() : clip_(Tone(1, 500)) {  // half a second
        engine::StartEngine(world(), engine::EngineSystems::Headless);
        mixer_.ExposeParameter("vol", 1.0f);
        group_ = &mixer_.AddGroup("Master", "vol");
    }
    engine::AudioSource& MakeSource(bool loop, bool playOnAwake) {
        engine::GameObject& object = engine::GameObject::Create("Speaker");
        // The object is inactive while the fields are filled in. Otherwise the source could wake
        // before it had a clip, and playOnAwake would be read too early. Activating it at the end
        // starts it with everything in place.
        object.SetActive(false);
        auto& source = object.AddComponent<engine::AudioSource>();
        source.clip = &clip_;
        source.loop = loop;
        source.playOnAwake = playOnAwake;
        source.outputAudioMixerGroup = group_;
        object.SetActive(true);
        return source;
    }
    engine::AudioClip clip_;
    engine::AudioMixer mixer_;
    engine::AudioMixerGroup* group_ = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysToItsEndOnRealTimeEvenWhileTheGameIsPaused) {
    engine::AudioSource& source = MakeSource(false, true);
    EXPECT_TRUE(source.isPlaying()) << "play on awake starts it when it is enabled";
    engine::Time::SetTimeScale(0.0f);
    // 20 steps of 0.02 s make 0.4 s, still inside the 0.5 s clip, though the time scale is 0. Six
    // more reach 0.52 s, past the end, and the source then drops out of the collected voices.
    Steps(20, 0.02);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 1e-4f);
    Steps(6, 0.02);
    EXPECT_FALSE(source.isPlaying()) << "a clip that does not loop stops at its end";
    EXPECT_EQ(engine::AudioSystem::CollectVoices().size(), 0u);
}

TEST_F(AudioSourceTest, ALoopWrapsAndPlayRestartsFromTheBeginning) {
    engine::AudioSource& source = MakeSource(true, false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    Steps(35, 0.02);  // 0.7 s into a 0.5 s loop
    EXPECT_TRUE(source.isPlaying());
    // 0.7 s less one full pass of 0.5 s leaves 0.2 s.
    EXPECT_NEAR(source.time(), 0.2f, 1e-3f);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    // Play counts even when the source is already playing. An output that sees only one list per
    // frame could not otherwise tell a restart from a voice that simply went on.
    EXPECT_EQ(source.playCount(), 2u) << "the output restarts a voice whose play count changed";
}

TEST_F(AudioSourceTest, WhatIsHeardFollowsVolumeMuteAndTheMixer) {
    engine::AudioSource& source = MakeSource(true, true);
    source.volume = 0.5f;
    ASSERT_EQ(engine::AudioSystem::CollectVoices().size(), 1u);
    // The mixer group is at 1 here, so the voice carries the source's own volume of 0.5.
    EXPECT_FLOAT_EQ(engine::AudioSystem::CollectVoices()[0].volume, 0.5f);
    mixer_.SetFloat("vol", 0.0f);
    EXPECT_FLOAT_EQ(source.audibleVolume(), 0.0f);
    // The mixer is put back to full first, so the silence that follows can only come from mute.
    mixer_.SetFloat("vol", 1.0f);
    source.mute = true;
    EXPECT_FLOAT_EQ(source.audibleVolume(), 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "muting keeps it playing, so unmuting is heard at once";
    // Unlike muting, deactivating the object stops the source.
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

// An output that only records what it was told, as a device would receive it.
class ListeningOutput final : public engine::AudioOutput {
public:
    // Keeps a copy of each list, so frames[n] still shows the voices as they were at step n after
    // later steps have changed them.
    void Sync(const std::vector<engine::AudioVoice>& voices) override { frames.push_back(voices); }
    std::vector<std::vector<engine::AudioVoice>> frames;
};

TEST_F(AudioSourceTest, TheOutputHearsEveryFrameAndTheStateIsTheSameWithoutOne) {
    engine::AudioSource& withOutput = MakeSource(false, true);
    ListeningOutput output;
    world().GetSystem<engine::AudioSystem>()->SetOutput(&output);
    Steps(3, 0.1);
    // The output is a local variable, so it is detached before the assertions, which may leave the
    // test early. The remaining three steps run with no output at all.
    world().GetSystem<engine::AudioSystem>()->SetOutput(nullptr);
    Steps(3, 0.1);
    ASSERT_EQ(output.frames.size(), 3u);
    EXPECT_EQ(output.frames[2].size(), 1u);
    // Three steps of 0.1 s put the voice at 0.3 s in the last list. Three more make 0.6 s, past
    // the 0.5 s clip, which is why the source has stopped.
    EXPECT_NEAR(output.frames[2][0].time, 0.3f, 1e-4f);
    EXPECT_FALSE(withOutput.isPlaying()) << "without an output the clip still ends on time";
}

TEST(AudioAssetTest, AGroupIsNamedByItsMixerFileAndName) {
    engine::World world;
    engine::InstallAudio(world);
    std::string error;
    // The part after "#" picks a group inside the mixer file. The store returns a general Object,
    // so the cast below also checks that the part is a group.
    engine::Object* group = world.assets().Load("mixers/Effects.mixer#Master", &error);
    ASSERT_TRUE(group) << error;
    EXPECT_EQ(dynamic_cast<engine::AudioMixerGroup*>(group)->name(), "Master");
    // The file itself is fine, so the failure must name the missing part.
    EXPECT_FALSE(world.assets().Load("mixers/Effects.mixer#Nope", &error));
    EXPECT_NE(error.find("no part named \"Nope\""), std::string::npos) << error;
    EXPECT_TRUE(world.assets().Load("sounds/click.wav", &error)) << error;
}

TEST(AudioAssetTest, TheMusicLoopJoinsWithoutAClick) {
    engine::World world;
    engine::InstallAudio(world);
    std::string error;
    auto* music = dynamic_cast<engine::AudioClip*>(world.assets().Load("sounds/music_loop.wav", &error));
    ASSERT_TRUE(music) << error;
    const auto& s = music->samples();
    // The checks below read the first two and the last two samples, so there must be enough of
    // them.
    ASSERT_GT(s.size(), 2u);
    // Where the end runs into the start, the step between neighbours is no larger than inside.
    EXPECT_LE(std::abs(s.front() - s.back()), 64);
    // These two bound the steps just inside each end. The join above is held to a tighter limit:
    // 64 of 32768 is about 0.2 % of full scale, 512 about 1.6 %.
    EXPECT_LE(std::abs(s[1] - s[0]), 512);
    EXPECT_LE(std::abs(s[s.size() - 1] - s[s.size() - 2]), 512);
}
