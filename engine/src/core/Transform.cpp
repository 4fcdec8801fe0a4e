/*
 * Keeps each object's placement relative to its parent and works out the world matrix, rotation
 * and scale from it on demand. Setters write the local values and call Changed(), which marks the
 * whole subtree dirty; world getters call Refresh(), which recomputes through the dirty ancestors
 * first. Both walks may stop early because whatever hangs below a dirty transform is dirty too.
 * Changing parents also raises a global hierarchy counter and passes scene and activity changes on
 * to the World.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "core/WorldInternals.h"
#include "engine/core/Console.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One counter serves all transforms, so no two changes share a stamp, and 0 is never handed out.
std::uint64_t NextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

std::uint64_t& hierarchy() {
    static std::uint64_t version = 0;
    return version;
}

}  // namespace

Transform::Transform() : changeStamp_(NextStamp()) {}

// Compare it for inequality only: moving from one parent to another raises it by two, once to
// detach and once to attach.
std::uint64_t Transform::hierarchyVersion() {
    return hierarchy();
}

// Only the local placement is copied. Parent, children and listeners stay behind, so a clone has
// to be attached by its maker.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      changeStamp_(NextStamp()) {}

void Transform::Changed() {
    // Already dirty means the subtree is marked and the listeners were told. Several writes
    // without a read in between therefore cost one walk and give one new stamp.
    if (dirty_) return;
    dirty_ = true;
    changeStamp_ = NextStamp();
    if (!listeners_.empty()) TellMoved();
    // A crowd's root has a thousand children spread over memory: the transforms a few places on,
    // and the listener lists of those nearer, are asked for while these are marked.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // At i = 8 this asks for child 24's fields, and the next line for child 16's listener
        // list, whose own fields were requested at i = 0.
        if (i + 2 * kAhead < children_.size()) children_[i + 2 * kAhead]->PrefetchChangeFields();
        if (i + kAhead < children_.size()) __builtin_prefetch(children_[i + kAhead]->listeners_.data());
        children_[i]->Changed();
    }
}

void Transform::PrefetchChangeFields() const {
    __builtin_prefetch(&dirty_);
    __builtin_prefetch(&changeStamp_);
}

// From its own list: a crowd member's object has many components and only its colliders listen.
void Transform::TellMoved() {
    for (Component* component : listeners_)
        component->TransformMoved();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    // Translation * rotation * scale, written out: the products of the unit matrices add only zeros.
    const glm::mat3 turn = glm::mat3_cast(localRotation_);
    // Scaling the rotation's columns equals rotation times scale; the position fills the fourth
    // column.
    const glm::mat4 local(glm::vec4(turn[0] * localScale_.x, 0.0f), glm::vec4(turn[1] * localScale_.y, 0.0f),
                          glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_) {
        // The parent must be current before its world values are used; the recursion ends at the
        // first clean ancestor.
        parent_->Refresh();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied axis by axis, whatever the rotations between: a parent's (2, 1, 1) and a
        // local (3, 1, 1) give (6, 1, 1).
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::VisitFields(FieldVisitor& visitor) {
    visitor("localPosition", localPosition_);
    visitor("localRotation", localRotation_);
    visitor("localScale", localScale_);
    Changed();  // a data file may have set them
}

glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = glm::quat(glm::radians(degrees));
    Changed();
}

glm::mat4 Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Inverted anew on each call; only the forward matrix is cached.
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    Refresh();
    return glm::vec3(world_[3]);
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    Changed();
}

glm::quat Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    // World is parent times local, so local is the parent's inverse times world: under a parent
    // turned 30 degrees, 90 about the same axis is stored as 60.
    localRotation_ =
        glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
    Changed();
}

glm::vec3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& worldPosition, const glm::quat& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    Refresh();
    return glm::vec3(world_ * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

// Scale and position play no part here, unlike in TransformPoint.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    return rotation() * d;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

// Multiplied on the right, so the turn is about the object's own axes.
void Transform::Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(localRotation_ * glm::quat(glm::radians(eulerDegrees)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // A target at the object's own position gives no direction to normalize; the rotation stays as
    // it is.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the hierarchy would leave Refresh() and root() without an end.
    if (parent && parent->IsChildOf(*this)) {
        Console::LogError("Cannot make " + parent->gameObject().Path() + " the parent of " +
                          gameObject().Path() + ": it is the object itself or one of its children");
        return;
    }
    // Read before detaching, since these values still depend on the old parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++hierarchy();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // The sign is put back after dividing by the size: world 6 under a parent's -2 gives -3. A
        // parent scale of 0 gives 0, not infinity, as its sign is 0.
        localScale_ =
            worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
    }
    // Needed even when the local values stay the same, because a new parent changes the world
    // ones.
    Changed();
    GameObject& object = gameObject();
    if (parent_ && &parent_->gameObject().scene() != &object.scene())
        World::Current().in_->MoveTree(object, parent_->gameObject().scene());
    // Whether an object is active depends on its parent, so the subtree's flags are worked out
    // again.
    if (object.scene().running()) World::Current().in_->RefreshActive(object);
}

// Local values are kept, so the world placement may jump; SetParent restores it when asked to.
void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    ++hierarchy();
    Changed();
}

// Looks at direct children per path step and backtracks: with two children named Arm, "Arm/Hand"
// tries the second if the first has no Hand.
Transform* Transform::Find(std::string_view childPath) const {
    const auto slash = childPath.find('/');
    const std::string_view first = childPath.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != first) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(childPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Starts at the object itself, which thus counts as its own child; SetParent relies on this to
// refuse self-parenting.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace engine
