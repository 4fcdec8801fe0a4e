/*
 * Writes a crowd's size on its label, lifts the label with that size and slides its badge aside
 * near other crowds. LateUpdate runs KeepApart each time but rewrites and moves the label only
 * when the count differs from lastCount. Enabled labels find each other through the list in Shown.
 */
#include "Global/Feedback/CrowdCountText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <engine/anim/Tweens.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

// The list holds plain pointers, so a label must leave it before its memory goes; both OnDisable
// and the destructor see to that.
std::vector<CrowdCountText*>& CrowdCountText::Shown() {
    static std::vector<CrowdCountText*> shown;
    return shown;
}

CrowdCountText::~CrowdCountText() {
    std::erase(Shown(), this);
}

void CrowdCountText::OnEnable() {
    Shown().push_back(this);
}

void CrowdCountText::OnDisable() {
    std::erase(Shown(), this);
}

float CrowdCountText::SideOffset() const {
    return _side;
}

void CrowdCountText::KeepApart() {
    engine::Transform* badge = text ? text->transform().parent() : nullptr;
    if (!badge || !owner) return;
    bool near = false;
    const glm::vec3 here = owner->transform().position();
    for (const CrowdCountText* other : Shown()) {
        // An empty crowd neither pushes others aside nor is pushed.
        if (other == this || !other->owner || other->owner->Count() == 0 || owner->Count() == 0) continue;
        const glm::vec3 there = other->owner->transform().position();
        // Distance is measured on the ground plane, ignoring height.
        near |= glm::length(glm::vec2(there.x - here.x, there.z - here.z)) < kNear;
    }
    // Sideways on the screen, whichever way the crowd faces: enemy crowds run turned around.
    const float target = near ? (owner->type == PlayerType::Player ? -kApart : kApart) : 0.0f;
    if (_side == target) return;
    const float step = std::min(1.0f, engine::Time::deltaTime() * 10.0f);
    // Covers a share of the remaining way: a 0.02 s frame takes a fifth, so 0 moves to 0.18 on the
    // way to 0.9. The last 0.01 is snapped, because easing alone might never meet the equality
    // test above.
    _side = std::abs(target - _side) < 0.01f ? target : _side + (target - _side) * step;
    badge->SetPosition(transform().position() + glm::vec3(_side, 0.0f, 0.0f));
}

void CrowdCountText::LateUpdate() {
    if (!owner) return;
    KeepApart();
    const int count = owner->Count();
    // lastCount starts at -1, so the first pass writes the number even for an empty crowd.
    if (count == lastCount) return;
    if (text) {
        text->text = std::to_string(count);
        if (engine::Transform* parent = text->transform().parent())
            parent->gameObject().SetActive(count != 0);
    }
    lastCount = count;
    UpdatePosition();
}

void CrowdCountText::UpdatePosition() {
    const float count = owner ? static_cast<float>(owner->Count()) : 0.0f;
    engine::TweenOptions options;
    options.delay = owner ? owner->PullDelay() : 0.0f;
    engine::Tweens::Move(transform(), defaultPos + glm::vec3(0.0f, 1.0f, 0.0f) * count * 0.01f, 1.0f,
                         engine::TweenSpace::Local, options);
}
