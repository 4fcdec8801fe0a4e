#pragma once

#include <typeindex>
#include <utility>
#include <vector>

#include <engine/core/Ref.h>
#include <engine/ui/Canvas.h>

#include "Global/Shell/LumoSingletonManager.h"
#include "KelvoSDK/Scripts/Panels/Casual/CasualPanel.h"
#include "KelvoSDK/Scripts/Panels/ILumoPanel.h"
#include "KelvoSDK/Scripts/Panels/Race/RacePanel.h"
#include "KelvoSDK/Scripts/Panels/Runner/RunnerPanel.h"
#include "KelvoSDK/Scripts/Types/UI_INPUTTYPE.h"
#include "KelvoSDK/Scripts/Types/UI_TYPE.h"

namespace Assets::KelvoSDK::Scripts {

// LumoUIManager: creates the screens of one family (Type) under the canvas when the game manager
// wakes it, second of the managers, and steps them every frame. It never shows or hides a panel
// itself: each panel follows its own state's entry and exit, so exactly one role panel is visible
// after every state change. Only the chosen family's panels exist during a run.
//
// A second template of a class already created is refused with one warning (the first panel stays
// the one that follows its state); an empty entry in a list is skipped.
class LumoUIManager : public ::LumoSingletonManager<LumoUIManager> {
public:
    LumoUIManager() = default;

    template <class V>
    void Fields(V& v) {
        v("LumoUICanvas", LumoUICanvas);
        v("Type", Type);
        v("_input", _input);
        v("_runnerPanels", _runnerPanels);
        v("_racePanels", _racePanels);
        v("_casualPanels", _casualPanels);
    }

    void AwakeLumoUIManager();
    void UISwitch();
    void UpdateLumoUIManager();  // every panel's LumoOnUpdate, in the order they were created

    // The created panel of that concrete class, or nullptr.
    template <class T>
    T* FindPanel() const {
        for (const auto& [type, panel] : _lumoPanelMap)
            if (type == typeid(T)) return dynamic_cast<T*>(panel.Get());
        return nullptr;
    }
    std::size_t panelCount() const { return _lumoPanelMap.size(); }

    engine::Ref<engine::Canvas> LumoUICanvas;
    UI_TYPE Type = UI_TYPE::Runner;
    UI_INPUTTYPE _input = UI_INPUTTYPE::DragToMove;
    std::vector<engine::Ref<RunnerPanel>> _runnerPanels;
    std::vector<engine::Ref<RacePanel>> _racePanels;
    std::vector<engine::Ref<CasualPanel>> _casualPanels;

private:
    template <class Panel>
    void CreatePanels(const std::vector<engine::Ref<Panel>>& templates);
    bool HasPanelOfClass(std::type_index type) const;

    // Panels by concrete class, in the order they were added.
    std::vector<std::pair<std::type_index, engine::Ref<engine::Behaviour>>> _lumoPanelMap;
};

}  // namespace Assets::KelvoSDK::Scripts
