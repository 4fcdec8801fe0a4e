// The player's switches and the audio manager: defaults on a first launch, what a toggle stores,
// what the next launch starts with, and sounds played by name.

#include "ScreensFixture.h"

#include <ostream>

#include <engine/audio/AudioMixer.h>
#include <engine/core/World.h>

#include "Tools/GameSounds.h"
#include "Tools/OutcomeSounds.h"

using Strings = std::vector<std::string>;
using nlohmann::json;

namespace {

// The -1 start lies outside the 0 to 1 volume range, so a lookup that writes nothing cannot pass
// for a silent 0.
float MixerValue(const engine::Ref<engine::AudioMixer>& mixer, const char* parameter) {
    float value = -1.0f;
    mixer->GetFloat(parameter, value);
    return value;
}

}  // namespace

TEST_F(ScreensTest, AFirstLaunchWakesWithEverythingOn) {
    LoadScreens();
    // Only returns the wanted messages in the order written, repeats included, so one comparison
    // proves presence, order and that none came twice.
    EXPECT_EQ(Only({"isAudioPlaying awake: True", "audioMasterVolume awake: 1", "isMusicPlaying awake: True",
                    "musicMasterVolume awake: 1"}),
              (Strings{"isAudioPlaying awake: True", "audioMasterVolume awake: 1",
                       "isMusicPlaying awake: True", "musicMasterVolume awake: 1"}));
    EXPECT_TRUE(audio().isAudioPlaying);
    EXPECT_TRUE(audio().isMusicPlaying);
    EXPECT_FALSE(settings().HasKey("isAudioPlaying")) << "waking writes nothing";
}

// What another program may have left in the store, and how the switch reads it.
struct StoredSwitch {
    const char* name;
    int stored;
    bool on;
};
// GoogleTest calls PrintTo when it describes a parameter; without it a failure would show the
// struct's raw bytes.
void PrintTo(const StoredSwitch& c, std::ostream* os) {
    *os << c.name;
}

class StoredSwitchTest : public ScreensTest, public ::testing::WithParamInterface<StoredSwitch> {};

TEST_P(StoredSwitchTest, OnlyExactlyOneIsOn) {
    // The value has to be in the store before the screens load, because the manager reads it while
    // waking.
    settings().SetInt("isMusicPlaying", GetParam().stored);
    LoadScreens();
    EXPECT_EQ(audio().isMusicPlaying, GetParam().on);
    EXPECT_EQ(CountMessage(std::string("isMusicPlaying awake: ") + (GetParam().on ? "True" : "False")), 1);
}

// GoogleTest allows only letters, digits and underscores in these names, hence "MinusOne" for -1.
INSTANTIATE_TEST_SUITE_P(PlayerPrefs, StoredSwitchTest,
                         ::testing::Values(StoredSwitch{"One", 1, true}, StoredSwitch{"Zero", 0, false},
                                           StoredSwitch{"Two", 2, false},
                                           StoredSwitch{"MinusOne", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A volume left in the store by something else (a level in decibels) is clamped to what the
// mixer takes and said once, though the wake reads it twice.
TEST_F(ScreensTest, AStoredVolumeOutsideZeroToOneIsClampedAndSaidOnce) {
    settings().SetFloat("audioMasterVolume", -80.0f);
    LoadScreens();
    EXPECT_EQ(audio().audioMasterVolume, 0.0f);
    // The mixer is read after a frame, since it is the first frame that hands the stored volume on
    // to it.
    Step();
    EXPECT_EQ(MixerValue(audio().audioMixer, "myMasterVol"), 0.0f);
    int said = 0;
    // The bool from the comparison adds 0 or 1, so a second warning from the second read would
    // give 2. Searching inside the text allows for words around the sentence.
    for (const std::string& text : console.texts())
        said += text.find(
                    "the stored \"audioMasterVolume\" of -80 is outside 0 (silent) to 1 (full); 0 is used") !=
                std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(ScreensTest, ASoundToggleIsStoredAtOnceAndTheNextLaunchStartsWithIt) {
    // The music sound is routed to a mixer of its own, so the test can tell switching sound off
    // from silencing everything.
    LoadScreens({.sounds = nlohmann::json::array(
                     {Sound("Music", "sounds/a.wav", true, "mixers/Music.mixer#Master")})});
    Step();
    console.Clear();
    // No frame runs between this click and the checks on the store, the messages and the mixer, so
    // all three have to change within the call.
    buttons().SoundToggle();
    // The fallback of -1 separates a stored 0 from a key that was not written.
    EXPECT_EQ(settings().GetInt("isAudioPlaying", -1), 0);
    EXPECT_EQ(settings().GetFloat("audioMasterVolume", -1.0f), 0.0f);
    EXPECT_EQ(
        Only({"Sound toggle button clicked", "audioMasterVolume save: 0", "isAudioPlaying save: False"}),
        (Strings{"Sound toggle button clicked", "audioMasterVolume save: 0", "isAudioPlaying save: False"}));
    EXPECT_EQ(MixerValue(audio().audioMixer, "myMasterVol"), 0.0f);

    Relaunch({.sounds = nlohmann::json::array(
                  {Sound("Music", "sounds/a.wav", true, "mixers/Music.mixer#Master")})});
    EXPECT_FALSE(audio().isAudioPlaying);
    EXPECT_EQ(CountMessage("isAudioPlaying awake: False"), 1);
    Step();
    EXPECT_EQ(MixerValue(audio().audioMixer, "myMasterVol"), 0.0f)
        << "the first frame writes the stored switch to the mixer";
    EXPECT_TRUE(audio().isMusicPlaying);
    EXPECT_TRUE(audio().sounds[0].audioSource()->isPlaying()) << "music plays on its own mixer";
    // A silenced source still reports that it is playing, as the next test shows, so the audible
    // volume is checked as well.
    EXPECT_GT(audio().sounds[0].audioSource()->audibleVolume(), 0.0f);
}

TEST_F(ScreensTest, WithSoundStoredOffPlayOnAwakeSoundsStartButAreSilent) {
    // Both keys are set because a sound toggle stores both: the switch as 0 and the volume as 0.
    settings().SetInt("isAudioPlaying", 0);
    settings().SetFloat("audioMasterVolume", 0.0f);
    LoadScreens({.sounds = nlohmann::json::array({Sound("Hum", "sounds/a.wav", true)})});
    Step();
    engine::AudioSource* hum = audio().sounds[0].audioSource();
    // Sound off does not hold the source back from starting; the silence comes from the volume at
    // zero.
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_EQ(hum->audibleVolume(), 0.0f);
    EXPECT_EQ(MixerValue(audio().audioMixer, "myMasterVol"), 0.0f);
}

TEST_F(ScreensTest, EachSoundGetsANamedSourceUnderTheManager) {
    LoadScreens(
        {.sounds = nlohmann::json::array({Sound("Jump", "sounds/a.wav"), Sound("Land", "sounds/b.wav")})});
    // The object's name is "Sound", the index in the list, a dash and the sound's name. The index
    // keeps two sounds of the same name apart.
    EXPECT_TRUE(FindObject("Managers/AudioManager/Sound0-Jump"));
    EXPECT_TRUE(FindObject("Managers/AudioManager/Sound1-Land"));
    // The clip takes its name from the file without folder or extension: "sounds/b.wav" gives "b".
    EXPECT_EQ(audio().sounds[1].audioSource()->clip->name(), "b");
}

// Two sounds share a name: every operation by that name reaches the first only.
struct ByName {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*act)(shell::LumoAudioManager&);
    // Only the first sound's outcome varies by case. The second is expected to stay playing and
    // muted throughout.
    bool firstPlaying, firstMuted;
};
void PrintTo(const ByName& c, std::ostream* os) {
    *os << c.name;
}

class DuplicateNameTest : public ScreensTest, public ::testing::WithParamInterface<ByName> {};

TEST_P(DuplicateNameTest, ActsOnTheFirstOnly) {
    LoadScreens(
        {.sounds = nlohmann::json::array({Sound("Pop", "sounds/a.wav"), Sound("Pop", "sounds/b.wav")})});
    Step();
    // Both sounds start out playing and muted, so a stop or an unmute that reached the wrong one
    // would show as a change.
    for (Assets::KelvoSDK::Scripts::Sound& sound : audio().sounds) {
        sound.Play();
        sound.Mute();
    }
    GetParam().act(audio());
    EXPECT_EQ(audio().sounds[0].audioSource()->isPlaying(), GetParam().firstPlaying);
    EXPECT_EQ(audio().sounds[0].audioSource()->mute, GetParam().firstMuted);
    EXPECT_TRUE(audio().sounds[1].audioSource()->isPlaying());
    EXPECT_TRUE(audio().sounds[1].audioSource()->mute);
}

// The lookup is case sensitive: "pop" matches neither "Pop", and the call leaves both sounds as
// they were.
INSTANTIATE_TEST_SUITE_P(
    AudioManager, DuplicateNameTest,
    ::testing::Values(ByName{"Stop", [](shell::LumoAudioManager& a) { a.StopAudio("Pop"); }, false, true},
                      ByName{"UnMute", [](shell::LumoAudioManager& a) { a.UnMuteAudio("Pop"); }, true, false},
                      ByName{"UnknownName", [](shell::LumoAudioManager& a) { a.StopAudio("pop"); }, true,
                             true}),
    [](const auto& info) { return std::string(info.param.name); });

// Play on awake goes through the name as well, so the flag on the second "Theme" starts the first
// one, and the second stays still.
TEST_F(ScreensTest, APlayOnAwakeSoundSharingAnEarlierNamePlaysTheEarlierOne) {
    LoadScreens({.sounds = nlohmann::json::array(
                     {Sound("Theme", "sounds/a.wav"), Sound("Theme", "sounds/b.wav", true)})});
    Step();
    EXPECT_TRUE(audio().sounds[0].audioSource()->isPlaying());
    EXPECT_FALSE(audio().sounds[1].audioSource()->isPlaying());
}

TEST_F(ScreensTest, PlayingRestartsASoundFromItsBeginning) {
    LoadScreens({.sounds = nlohmann::json::array({Sound("Click", "sounds/c.wav")})});
    audio().PlayAudio("Click");
    // Thirty steps of 1/60 s make 0.5 s, so the check for more than 0.4 s leaves some margin.
    Steps(30);
    const float midway = audio().sounds[0].audioSource()->time();
    audio().PlayAudio("Click");
    EXPECT_GT(midway, 0.4f);
    // Exactly zero can be expected because no frame has run since the second PlayAudio.
    EXPECT_EQ(audio().sounds[0].audioSource()->time(), 0.0f);
}

TEST_F(ScreensTest, TheRunsOwnSoundsGoToTheWokenManagerAndStopWithIt) {
    // The sound is named with the constant that GameSounds::Play is given below, since the manager
    // finds sounds by name.
    const auto pop = nlohmann::json::array({Sound(glyph::GameSounds::kMemberPop, "sounds/c.wav")});
    LoadScreens({.sounds = pop});
    Step();
    // No manager is passed in: the call finds the one that has woken, which is why a relaunch and
    // a destroyed manager are both tried below.
    glyph::GameSounds::Play(glyph::GameSounds::kMemberPop);
    EXPECT_TRUE(audio().sounds[0].audioSource()->isPlaying());

    Relaunch({.sounds = pop});
    EXPECT_EQ(shell::LumoAudioManager::Awoken(), &audio()) << "the new launch's manager, not the old one";
    EXPECT_FALSE(audio().sounds[0].audioSource()->isPlaying());
    // The manager is destroyed on the spot, with no frame before the next Play, so that call meets
    // a missing manager straight away.
    engine::World::Current().DestroyImmediate(audio().gameObject());
    glyph::GameSounds::Play(glyph::GameSounds::kMemberPop);  // silent, and nothing to crash on
    EXPECT_EQ(shell::LumoAudioManager::Awoken(), nullptr);
}

// The phone buzzes at the run's strongest moments, and only while the sound effects are on: a
// player who switched sound off asked for a quiet phone.
TEST_F(ScreensTest, TheRunsStrongestMomentsBuzzOnlyWhileSoundIsOn) {
    LoadScreens();
    auto& outcome = engine::GameObject::Create("Outcome").AddComponent<glyph::OutcomeSounds>();
    Step();
    std::vector<int> buzzes;
    // The buzzer holds a reference to the local list and is set program-wide, so it has to be
    // taken out again before the test ends; SetBuzzer(nullptr) below does that.
    glyph::GameSounds::SetBuzzer([&buzzes](int milliseconds) { buzzes.push_back(milliseconds); });
    const auto playAll = [&] {
        for (const char* name :
             {glyph::GameSounds::kGatePassUp, glyph::GameSounds::kGatePassDown, glyph::GameSounds::kMemberPop,
              glyph::GameSounds::kGlassBreak, glyph::GameSounds::kArrow})
            glyph::GameSounds::Play(name);
        outcome.OnLevelCompleted();
        outcome.OnLevelFailed();
    };

    playAll();
    // Seven moments give four buzzes: both gates, the glass and the lost level. The member pop,
    // the arrow and the completed level stay still.
    EXPECT_EQ(buzzes, (std::vector<int>{glyph::GameSounds::kGateBuzz, glyph::GameSounds::kGateBuzz,
                                        glyph::GameSounds::kGlassBuzz, glyph::GameSounds::kLevelLostBuzz}));

    buzzes.clear();
    buttons().SoundToggle();
    EXPECT_FALSE(audio().isAudioPlaying);
    playAll();
    EXPECT_EQ(buzzes, std::vector<int>{}) << "sound is off";

    // Sound goes back on, so in the last round the missing buzzer alone explains the empty list.
    buttons().SoundToggle();
    glyph::GameSounds::SetBuzzer(nullptr);
    playAll();  // no buzzer (a desktop): nothing to call
    EXPECT_EQ(buzzes, std::vector<int>{});
}
