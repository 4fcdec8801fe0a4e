/*
 * Builds a test scene as JSON, loads it into the test world, and gives tests ways to press on it
 * and see which panels show. LoadScreens starts from the shell's scene text, adds the managers,
 * then a Canvas and an inactive Templates tree. The template paths given to the UI manager and the
 * object names in that tree come from the same name tables, so they have to change together. The
 * sounds and mixers are real files, written when the fixture is constructed and so before a scene
 * that names them is loaded. Tap and Pointer set the input state and then run a frame.
 */
#include "ScreensFixture.h"

#include <engine/input/Input.h>

#include "KelvoSDK/Scripts/Panels/ILumoPanel.h"

namespace {

using nlohmann::json;

// The row is the family and the column the role; the tables below use the same family index.
// Column 0 has to stay the main menu, because MainMenu builds that one in full while Family gives
// the other five columns bare panels.
const char* const kRoles[3][6] = {
    {"MainMenuPanel", "GamePlayPanel", "PausePanel", "RetryPanel", "LevelFailedPanel", "LevelCompletedPanel"},
    {"RaceMainMenu", "RaceGamePlay", "RacePauseMenu", "RaceRetryPanel", "RaceLevelFailed",
     "RaceLevelCompleted"},
    {"CasualMainMenu", "CasualGamePlay", "CasualPausePanel", "CasualRetryPanel", "CasualLevelFailed",
     "CasualLevelCompleted"}};
const char* const kFamilies[3] = {"Runner", "Race", "Casual"};
const char* const kSettings[3] = {"SettingsPanel", "RaceSettingsPanel", "CasualSettingsPanel"};
const char* const kTutorials[3] = {"RunnerTutorialPanel", "RaceTutorialPanel", "CasualTutorialPanel"};
// Each name is used three times in a main menu: as a field of the tutorial panel, as the end of
// that field's path and as the name of the child it points to.
const char* const kHints[6] = {"DragToMove", "TapAndHold", "Swipe", "Swerve", "TapToStart", "Sling"};

// Both anchors sit in the same corner of the parent, so the position counts from that corner and
// the size is absolute, whatever size the parent has.
json Rect(glm::vec2 centre, glm::vec2 size) {
    return {{"class", "RectTransform"},
            {"fields",
             {{"anchorMin", {0, 0}},
              {"anchorMax", {0, 0}},
              {"anchoredPosition", {centre.x, centre.y}},
              {"sizeDelta", {size.x, size.y}}}}};
}

// Anchors in opposite corners with no extra size make the rectangle as large as its parent.
json Fill() {
    return {{"class", "RectTransform"},
            {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
}

json MainMenu(int family, const ScreensOptions& options) {
    // For family 1 this gives "Templates/Race/RaceMainMenu". The references below extend it, so it
    // has to match the nesting that Family and LoadScreens produce.
    const std::string path = std::string("Templates/") + kFamilies[family] + "/" + kRoles[family][0];
    // Only null selects the default paths. A given object replaces the whole set, so an image it
    // leaves out stays unset, and an empty object sets none.
    json images = options.settingsImages.is_null() ? json{{"AudioImageOn", path + "/Settings/SoundOn"},
                                                          {"AudioImageOff", path + "/Settings/SoundOff"},
                                                          {"MusicImageOn", path + "/Settings/MusicOn"},
                                                          {"MusicImageOff", path + "/Settings/MusicOff"}}
                                                   : options.settingsImages;
    json settings = {{"name", "Settings"},
                     {"components", {{{"class", kSettings[family]}, {"fields", images}}}},
                     {"children", json::array()}};
    for (const char* image : {"SoundOn", "SoundOff", "MusicOn", "MusicOff"})
        settings["children"].push_back({{"name", image}, {"active", false}});
    json hints = options.hints;
    // As with the images, null fills in every hint and anything else is taken as given. A given
    // value has to be a JSON object, since a key is added to it below.
    if (hints.is_null()) {
        hints = json::object();
        for (const char* hint : kHints)
            hints[hint] = path + "/Tutorial/" + hint;
    }
    // Set after both branches, so the start list is there even with a test's own hints, and it
    // replaces one given under the same key.
    hints["On_MainMenuStart"] = {{{"target", "UIInputManager"}, {"method", "PlayButton"}}};
    json tutorial = {{"name", "Tutorial"},
                     {"components", {{{"class", kTutorials[family]}, {"fields", hints}}}},
                     {"children", json::array()}};
    for (const char* hint : kHints)
        tutorial["children"].push_back({{"name", hint}, {"active", false}});
    json background = {{"name", "Background"}, {"components", {Fill(), {{"class", "Image"}}}}};
    const json onClick = {{{"target", "UIInputManager"}, {"method", "PlayButton"}}};
    const json button = {{"class", "Button"}, {"fields", {{"onClick", onClick}}}};
    // Centred on {270, 300} with a size of {200, 80}, the button covers x 170 to 370 and y 260 to
    // 340. kEmptySpace, at y 800, lies well outside it.
    json play = {{"name", "Play"},
                 {"layer", "Main Menu"},
                 {"components", {Rect(kPlayButton, {200, 80}), {{"class", "Image"}}, button}}};
    return {{"name", kRoles[family][0]},
            {"components",
             {Fill(),
              {{"class", kRoles[family][0]},
               {"fields", {{"settingsPanel", path + "/Settings"}, {"tutorialPanel", path + "/Tutorial"}}}}}},
            {"children", {background, play, settings, tutorial}}};
}

json Family(int family, const ScreensOptions& options) {
    // json::array, not braces: a one-element brace list is the element itself under clang.
    json panels = json::array({MainMenu(family, options)});
    // Starts at 1 because role 0 is already in the list as the full main menu.
    for (int role = 1; role < 6; ++role)
        panels.push_back(
            {{"name", kRoles[family][role]}, {"components", {Fill(), {{"class", kRoles[family][role]}}}}});
    return {{"name", kFamilies[family]}, {"children", panels}};
}

// A given list passes through unchanged, so an empty array means no templates at all, while null
// means the six paths in role order, beginning with "Templates/Runner/MainMenuPanel" for family 0.
json TemplateList(int family, const json& given) {
    if (!given.is_null()) return given;
    json list = json::array();
    for (const char* role : kRoles[family])
        list.push_back(std::string("Templates/") + kFamilies[family] + "/" + role);
    return list;
}

}  // namespace

// Makes one entry for ScreensOptions::sounds. The group is a mixer file, a '#' and a group name;
// the default names the Master group that WriteAudioAssets puts into Effects.mixer.
json ScreensTest::Sound(const std::string& name, const std::string& clip, bool playOnAwake,
                        const std::string& group) {
    return {{"clipName", name}, {"clip", clip}, {"audioMixerGroup", group}, {"PlayOnAwake", playOnAwake}};
}

void ScreensTest::WriteAudioAssets() const {
    // An output stream does not create folders, so both have to exist before the files are opened.
    std::filesystem::create_directories(assetsFolder() / "mixers");
    std::filesystem::create_directories(assetsFolder() / "sounds");
    // The stream is a temporary: the file is flushed and closed at the end of the statement. The
    // two mixers expose different parameter names, which keeps the effects volume and the music
    // volume apart.
    std::ofstream(assetsFolder() / "mixers/Effects.mixer")
        << R"({"groups": [{"name": "Master", "volume": "myMasterVol"}], "parameters": {"myMasterVol": 1}})";
    std::ofstream(assetsFolder() / "mixers/Music.mixer")
        << R"({"groups": [{"name": "Master", "volume": "myMusicVol"}], "parameters": {"myMusicVol": 1}})";
    for (const char* name : {"a", "b", "c"}) {
        const engine::AudioClip clip(name, 1, 100, std::vector<std::int16_t>(100, 1000));  // one second
        const auto bytes = clip.ToWav();
        // Binary mode keeps the bytes as they are; text mode may change line-end bytes on some
        // platforms.
        std::ofstream(assetsFolder() / "sounds" / (std::string(name) + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

// The assertion at the end returns from this function only. After a failed load the calling test
// goes on unless it checks for a fatal failure itself.
void ScreensTest::LoadScreens(const ScreensOptions& options) {
    json scene = json::parse(ShellSceneText());
    json& managers = scene["objects"][0]["children"];
    const json uiManager = {{"name", "UIManager"},
                            {"components",
                             {{{"class", "LumoUIManager"},
                               {"fields",
                                {{"LumoUICanvas", "Canvas"},
                                 {"Type", options.type},
                                 {"_input", options.input},
                                 {"_runnerPanels", TemplateList(0, options.runner)},
                                 {"_racePanels", TemplateList(1, options.race)},
                                 {"_casualPanels", TemplateList(2, options.casual)}}}}}}};
    const json audioManager = {{"name", "AudioManager"},
                               {"components",
                                {{{"class", "LumoAudioManager"},
                                  {"fields",
                                   {{"audioMixer", "mixers/Effects.mixer"},
                                    {"musicMixer", "mixers/Music.mixer"},
                                    {"sounds", options.sounds}}}}}}};
    const json objectManager = {
        {"name", "ObjectManager"},
        {"components",
         {{{"class", "ObjectManager"},
           {"fields", {{"pools", options.pools}, {"isActive", options.poolActive}}}}}}};
    // The new managers go in behind the shell's first two. The shell needs at least three, so that
    // back() below still finds its last manager; with just two it would find the new
    // ObjectManager.
    managers.insert(managers.begin() + 2,
                    {{{"name", "PlayerPrefsManager"}, {"components", {{{"class", "PlayerPrefsManager"}}}}},
                     uiManager,
                     audioManager,
                     objectManager});
    json& gameFields = managers.back()["components"][0]["fields"];
    gameFields["_lumoPlayerPrefsManager"] = "Managers/PlayerPrefsManager";
    gameFields["_lumoUIManager"] = "Managers/UIManager";
    gameFields["_lumoAudioManager"] = "Managers/AudioManager";
    gameFields["_lumoObjectManager"] = "Managers/ObjectManager";
    scene["objects"].push_back({{"name", "Canvas"}, {"components", {{{"class", "Canvas"}}}}});
    // Only the root is marked inactive. The panels keep their own active flag and are switched off
    // through this parent alone.
    scene["objects"].push_back({{"name", "Templates"},
                                {"active", false},
                                {"children", {Family(0, options), Family(1, options), Family(2, options)}}});
    scene["objects"].push_back({{"name", "Bullet"}, {"active", false}});
    const engine::LoadResult loaded = world().LoadSceneFromText(scene.dump(), "Screens.scene.json");
    ASSERT_TRUE(loaded) << loaded.error;
}

// Looks at the direct children of the Canvas and at their own active flag, in child order. Without
// a Canvas the list is empty, so an empty result alone does not prove that the screens were
// loaded.
std::vector<std::string> ScreensTest::VisiblePanels() const {
    std::vector<std::string> visible;
    engine::GameObject* canvas = FindObject("Canvas");
    if (!canvas) return visible;
    for (engine::Transform* child : canvas->transform().children())
        if (child->gameObject().activeSelf()) visible.push_back(child->gameObject().name());
    return visible;
}

engine::GameObject* ScreensTest::FindObject(const std::string& path) const {
    // The cast is needed to call world() from a const method; the object found can still be
    // changed by the caller.
    return const_cast<ScreensTest*>(this)->world().loadedScene().FindObject(path);
}

void ScreensTest::Tap(glm::vec2 point) {
    engine::Input::SetTap(point);
    Step();
    // Leaves the pointer up at the same point for the next frame, without running that frame here.
    engine::Input::SetPointer(false, point);
}

void ScreensTest::Pointer(bool down, glm::vec2 point) {
    engine::Input::SetPointer(down, point);
    Step();
}
