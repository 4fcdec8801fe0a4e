#pragma once

#include <string>

#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/ui/Text.h>

// DrawHint: the gameplay screen's "Draw V" while a gate that asks for a letter is within reach and
// has a use left, for the nearest such gate; hidden otherwise. The gate shows its letter too; this
// keeps it in sight where no gate can be covered, at the foot of the screen.
namespace glyph {

class DrawHint : public engine::Script<DrawHint> {
public:
    DrawHint() = default;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("pill", pill);
        v("prefix", prefix);
    }

    void OnEnable() override;
    void LateUpdate() override;

    engine::Ref<engine::Text> label;       // "Draw V"
    engine::Ref<engine::GameObject> pill;  // shown with the label
    std::string prefix = "Draw ";

private:
    void Refresh();
};

}  // namespace glyph
