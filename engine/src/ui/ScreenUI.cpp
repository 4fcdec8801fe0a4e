/*
 * Flattens the enabled root canvases into one list of graphics, lowest sortingOrder first and
 * hierarchy order within a canvas, and registers the UI component types by name.
 */
#include "engine/ui/ScreenUI.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIPlacement.h"

namespace engine {
namespace {

// Lists a parent before its children. An inactive object drops its whole subtree, while a disabled
// graphic drops only itself. Elements under a nested canvas still carry the root canvas passed
// down here.
void CollectTree(const GameObject& object, const Canvas& canvas, const UIPlacement& placement,
                 std::vector<ScreenElement>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled())
            out.push_back({graphic, &canvas, placement.Screen(), placement.scale});
    for (const Transform* child : object.transform().children())
        CollectTree(child->gameObject(), canvas, ChildPlacement(placement, child->gameObject()), out);
}

}  // namespace

std::vector<ScreenElement> CollectScreenUI() {
    std::vector<Canvas*> canvases = Canvas::allEnabled();
    // Nested canvases are reached by walking their root's tree; kept here, their graphics would be
    // listed twice.
    std::erase_if(canvases, [](const Canvas* c) { return !c->isRootCanvas(); });
    // The stable sort leaves canvases with equal sortingOrder in the order allEnabled gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<ScreenElement> elements;
    for (const Canvas* canvas : canvases)
        CollectTree(canvas->gameObject(), *canvas, CanvasPlacement(*canvas), elements);
    return elements;
}

void RegisterUIComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
}

}  // namespace engine
