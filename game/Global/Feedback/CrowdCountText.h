#pragma once

#include <glm/glm.hpp>

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/text/TextMesh.h>

#include "Global/Crowd/CrowdManager.h"

// CrowdCountText: the number floating over a crowd. After every frame's steps it looks at the
// crowd's count and, only when that changed, writes the new number, hides the label's parent
// object at 0 (and shows it again at the next change) and lifts the label with the crowd's size,
// 1 unit per 100 members, timed to follow the crowd's own re-layout. The component itself must sit
// outside the object it hides, or it could never show the label again.
class CrowdCountText : public engine::Script<CrowdCountText> {
public:
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("owner", owner);
    }

    void Awake() override { defaultPos = transform().localPosition(); }
    void LateUpdate() override;
    void UpdatePosition();

    engine::Ref<engine::TextMesh> text;
    engine::Ref<CrowdManager> owner;
    glm::vec3 defaultPos{0.0f};
    int lastCount = -1;
};
