#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"

namespace Assets::KelvoSDK::Scripts {

// CasualSettingsPanel: the sound and music switches of the Casual main menu, each shown as an on or an off
// image. Its main-menu panel wakes it before the audio manager wakes, so on every toggle it runs first and
// shows the state the switch is about to take. An image that is not set leaves that switch without a picture
// (a missing sound image is reported once); nothing else changes.
class CasualSettingsPanel : public engine::Script<CasualSettingsPanel, CasualPanel> {
public:
    CasualSettingsPanel() = default;

    template <class V>
    void Fields(V& v) {
        v("AudioImageOn", AudioImageOn);
        v("AudioImageOff", AudioImageOff);
        v("MusicImageOn", MusicImageOn);
        v("MusicImageOff", MusicImageOff);
    }

    void LumoPanelAwake() override;  // subscribes to the toggles, then shows the stored switches
    void GetPlayerPrefSettings();
    void MusicToggleChanged();
    void SoundToggleChanged();
    void ShowPanel() override;  // for the buttons that open and close it
    void HidePanel() override;

    engine::Ref<engine::GameObject> AudioImageOn;
    engine::Ref<engine::GameObject> AudioImageOff;
    engine::Ref<engine::GameObject> MusicImageOn;
    engine::Ref<engine::GameObject> MusicImageOff;

private:
    bool soundImagesWarned_ = false;
};

}  // namespace Assets::KelvoSDK::Scripts
