#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

// Transform: where an object is — position, rotation and scale relative to its parent — and the
// hierarchy itself. Every GameObject has exactly one, created with it. Placement is stored local
// (relative to the parent); the world matrix, rotation and scale are cached and computed again
// only after this transform or one of its ancestors changed (every setter that changes a value,
// and SetParent, marks the transform and all below it; setting the value it already has marks
// nothing), so a crowd member parented to its crowd reads its world placement without walking the
// chain each time, and a limb an animation pose leaves where it was costs nothing below it.
// Axes: x right, y up, z forward (away from the camera); rotations are unit quaternions.
namespace engine {

class Transform : public Component {
public:
    Transform();
    const char* ClassName() const override { return "Transform"; }
    Component* Clone() const override { return new Transform(*this); }
    void VisitFields(FieldVisitor& visitor) override;

    // Local placement (relative to the parent)
    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Changed();
    }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& r) {
        const glm::quat unit = glm::normalize(r);
        if (unit == localRotation_) return;
        localRotation_ = unit;
        Changed();
    }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        Changed();
    }
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World placement
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& worldPosition);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& worldRotation);
    glm::vec3 lossyScale() const;  // world scale, exact without rotated non-uniform parents
    void SetPositionAndRotation(const glm::vec3& worldPosition, const glm::quat& worldRotation);

    // Directions of the local axes in world space (unit length)
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    // Changes: a number that differs from the last one read whenever the world placement may have
    // changed since (a setter here or on an ancestor, or a new parent).
    std::uint64_t changeStamp() const { return changeStamp_; }
    // Grows whenever any transform anywhere gets a new parent (what a collider's body is depends on it).
    static std::uint64_t hierarchyVersion();

    // Conversions
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;

    // Movement
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees);  // about the local axes
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy
    Transform* parent() const { return parent_; }
    // Reparents (null: to the scene root). With worldPositionStays the object keeps its world
    // placement; otherwise its local values are kept and it moves with the new parent. A parent
    // that is this transform or one of its descendants is refused (console error).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    Transform* Find(std::string_view childPath) const;  // "Panel/Button" below this transform
    bool IsChildOf(const Transform& other) const;       // true for itself too
    Transform& root();
    int GetSiblingIndex() const;

protected:
    Transform(const Transform& other);  // placement only; the copy has no parent or children yet

private:
    friend class Component;
    friend class GameObject;
    friend class Scene;
    friend class World;
    void DetachFromParent();
    // Marks this transform and everything below it as moved, and tells the components of each
    // that hear moves (Component::HearMoves). A transform already marked has all below it marked
    // too (a cache is only refreshed after its parent's), so the walk stops there: whoever heard
    // of the first change has not read the placement since.
    void Changed();
    void PrefetchChangeFields() const;
    void TellMoved();
    void Refresh() const;  // brings the cache up to date, parents first

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;  // in sibling order
    std::uint64_t changeStamp_;
    mutable bool dirty_ = true;          // the cache below is out of date
    std::vector<Component*> listeners_;  // the components of this object that hear moves
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
};

}  // namespace engine
