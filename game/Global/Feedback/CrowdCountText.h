#pragma once

#include <vector>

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
//
// Two crowds that meet would write their numbers on top of each other: while another crowd's
// crowd is within kNear units, the label's badge slides kApart units to its side on the screen
// (the player's to the left, an enemy's to the right) and back when the crowds part.
class CrowdCountText : public engine::Script<CrowdCountText> {
public:
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("owner", owner);
    }

    static constexpr float kNear = 6.0f;
    static constexpr float kApart = 0.9f;

    ~CrowdCountText() override;  // destroyed while enabled: off the list too

    void Awake() override { defaultPos = transform().localPosition(); }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void UpdatePosition();
    // The badge's sideways offset now: 0 alone, -kApart or kApart (eased) beside another crowd.
    float SideOffset() const;

    engine::Ref<engine::TextMesh> text;
    engine::Ref<CrowdManager> owner;
    glm::vec3 defaultPos{0.0f};
    int lastCount = -1;

private:
    void KeepApart();
    static std::vector<CrowdCountText*>& Shown();
    float _side = 0.0f;  // the badge's world x offset from the label
};
