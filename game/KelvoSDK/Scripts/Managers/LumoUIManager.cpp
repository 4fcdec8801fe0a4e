/*
 * Turns the panel templates of the chosen family into live panels and steps them. The wake goes
 * through UISwitch to CreatePanels, which fills _lumoPanelMap; UpdateLumoUIManager and FindPanel
 * then work from that list alone, so before the wake they find nothing.
 */
#include "KelvoSDK/Scripts/Managers/LumoUIManager.h"

#include <engine/core/Console.h>
#include <engine/core/World.h>

#include "ClassTable.h"

namespace Assets::KelvoSDK::Scripts {

void LumoUIManager::AwakeLumoUIManager() {
    UISwitch();
}

void LumoUIManager::UISwitch() {
    switch (Type) {
        case UI_TYPE::Runner:
            CreatePanels(_runnerPanels);
            break;
        case UI_TYPE::Race:
            CreatePanels(_racePanels);
            break;
        case UI_TYPE::Casual:
            CreatePanels(_casualPanels);
            break;
    }
}

void LumoUIManager::UpdateLumoUIManager() {
    // A dynamic_cast of a null pointer gives null, so an entry whose reference is empty is passed
    // over.
    for (const auto& entry : _lumoPanelMap)
        if (auto* panel = dynamic_cast<ILumoPanel*>(entry.second.Get())) panel->LumoOnUpdate();
}

template <class Panel>
void LumoUIManager::CreatePanels(const std::vector<engine::Ref<Panel>>& templates) {
    if (!LumoUICanvas) {
        engine::Console::LogWarning("LumoUIManager on '" + gameObject().name() +
                                    "': LumoUICanvas is not set; no panels are created");
        return;
    }
    for (const engine::Ref<Panel>& original : templates) {
        if (!original) continue;
        // The class of the object itself, not the list's Panel type, so different subclasses in
        // one list each get their panel.
        const std::type_index type = typeid(*original.Get());
        if (HasPanelOfClass(type)) {
            engine::Console::LogWarning("LumoUIManager on '" + gameObject().name() + "': a second " +
                                        FullTypeName(type) + " template ('" + original->gameObject().name() +
                                        "') is left out; each panel class is created once");
            continue;
        }
        engine::GameObject& copy =
            engine::Instantiate(original->gameObject(), &LumoUICanvas->gameObject().transform());
        // Instantiate returns the object, so the panel is looked up among its components by exact
        // class; a subclass does not match.
        Panel* panel = nullptr;
        for (const auto& component : copy.components())
            if (typeid(*component) == type) panel = dynamic_cast<Panel*>(component.get());
        if (!panel) continue;
        panel->LumoPanelAwake();
        // Added after LumoPanelAwake, so FindPanel does not yet find a panel while that call runs.
        // Every panel is left hidden until something shows it.
        _lumoPanelMap.emplace_back(type, engine::Ref<engine::Behaviour>(panel));
        panel->HidePanel();
    }
}

bool LumoUIManager::HasPanelOfClass(std::type_index type) const {
    for (const auto& entry : _lumoPanelMap)
        if (entry.first == type) return true;
    return false;
}

}  // namespace Assets::KelvoSDK::Scripts
