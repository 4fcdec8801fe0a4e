#pragma once

#include <engine/core/GameObject.h>
#include <engine/core/ListenerList.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>

#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"
#include "KelvoSDK/Scripts/Types/UI_INPUTTYPE.h"

namespace Assets::KelvoSDK::Scripts {

// CasualTutorialPanel: the hint of the Casual main menu for the kind of input the game uses, and tap to
// start: while the main menu is current, a press that does not land on a "Main Menu" element invokes
// On_MainMenuStart, once, in the frame the pointer went down.
class CasualTutorialPanel : public engine::Script<CasualTutorialPanel, CasualPanel> {
public:
    CasualTutorialPanel() = default;

    template <class V>
    void Fields(V& v) {
        v("On_MainMenuStart", On_MainMenuStart);
        v("DragToMove", DragToMove);
        v("TapAndHold", TapAndHold);
        v("Swipe", Swipe);
        v("Swerve", Swerve);
        v("TapToStart", TapToStart);
        v("Sling", Sling);
    }

    void LumoPanelAwake() override;  // follows the main menu's frame steps, shows the hint
    void InputSwich();
    void OnMainMenuExecuted();

    engine::ListenerList<> On_MainMenuStart;
    engine::Ref<engine::GameObject> DragToMove;
    engine::Ref<engine::GameObject> TapAndHold;
    engine::Ref<engine::GameObject> Swipe;
    engine::Ref<engine::GameObject> Swerve;
    engine::Ref<engine::GameObject> TapToStart;
    engine::Ref<engine::GameObject> Sling;

private:
    UI_INPUTTYPE _input = UI_INPUTTYPE::DragToMove;
};

}  // namespace Assets::KelvoSDK::Scripts
