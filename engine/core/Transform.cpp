/*
 * Converts between local and world space and edits the hierarchy. Only local values are stored;
 * world position, rotation and scale are worked out on each call by going up through parent_, so
 * moving a parent shows in its descendants at once. parent_ and the parent's children_ hold the
 * same link from both ends and must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scales, rotates, then translates: unrotated, with scale 2 and position (10, 0, 0), the point
    // (1, 0, 0) becomes (12, 0, 0).
    Vector3 r = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(r) : r;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // The ancestors' transforms are undone first, from the root down, then this one's in reverse
    // order.
    Vector3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 r = localRotation_.Inverse() * (q - localPosition_);
    // An axis scaled to zero cannot be recovered, so it yields 0 instead of a division by zero.
    auto div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Solves parent rotation * local = q for the local rotation.
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // A target almost at this position gives no usable direction, so the rotation stays as it is.
    if (d.Magnitude() > 1e-6f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
    // The world pose and active state depend on the parent, so they are read before the link
    // changes.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        auto div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
        // A world scale of 6 under a parent scale of 2 becomes a local scale of 3.
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    World::Current().OnHierarchyChanged(gameObject(), wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Current().RootIndex(gameObject());
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Removed first, so the index counts among the remaining siblings: moving A to 1 in A, B, C
    // gives B, A, C. The clamp turns the childCount passed by SetAsLastSibling into the end
    // position.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // the walk to refuse cycles.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject().name() == part) {
                // The first match is final: if two siblings share a name, the second is not tried
                // when the rest of the path fails. An empty path returns this transform.
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) return c;
        // A child's whole subtree comes before its next sibling, so a deep match can win over a
        // later direct child.
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

}  // namespace engine
