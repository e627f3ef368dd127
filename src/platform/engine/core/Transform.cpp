#include "platform/engine/core/Transform.h"

namespace engine {

Transform::~Transform() {
    Link(nullptr);
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->Moved();
    }
}

// Each own step is applied as the chain used to apply it link by link, so a root's children
// see exactly the values they always did; only what lies above the parent comes in one step.
Vec3 Transform::ToParent(Vec3 local) const {
    return localPosition_ + localRotation_.Rotate(Scale(localScale_, local));
}

Vec3 Transform::FromParent(Vec3 inParent) const {
    return Divide(localRotation_.Inverse().Rotate(inParent - localPosition_), localScale_);
}

Vec3 Transform::ToWorld(Vec3 local) const {
    Vec3 inParent = ToParent(local);
    return parent_ != nullptr ? parent_->WorldMap().Apply(inParent) : inParent;
}

Vec3 Transform::ToLocal(Vec3 world) const {
    return FromParent(parent_ != nullptr ? parent_->WorldMap().Unapply(world) : world);
}

void Transform::Position(Vec3 world) {
    LocalPosition(parent_ != nullptr ? parent_->ToLocal(world) : world);
}

void Transform::Rotation(Quat world) {
    LocalRotation(parent_ != nullptr ? parent_->Rotation().Inverse() * world : world);
}

Vec3 Transform::Affine::Unapply(Vec3 v) const {
    auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const Vec3 d = v - offset;
    const Vec3 yz = Cross(y, z), zx = Cross(z, x), xy = Cross(x, y);
    const float determinant = dot(x, yz);
    return Vec3{dot(yz, d), dot(zx, d), dot(xy, d)} * (1.0f / determinant);
}

Transform::Affine Transform::Affine::Then(const Affine& outer) const {
    auto linear = [&](Vec3 v) { return outer.x * v.x + outer.y * v.y + outer.z * v.z; };
    return {linear(x), linear(y), linear(z), outer.Apply(offset)};
}

void Transform::Refresh() const {
    if (parent_ != nullptr) {
        const WorldPose& above = parent_->World();
        world_ = {parent_->ToWorld(localPosition_), above.rotation * localRotation_,
                  Scale(above.scale, localScale_)};
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    stale_ = false;
}

void Transform::RefreshMap() const {
    auto column = [&](Vec3 axis) { return localRotation_.Rotate(Scale(localScale_, axis)); };
    const Affine own{column({1, 0, 0}), column({0, 1, 0}), column({0, 0, 1}), localPosition_};
    worldMap_ = parent_ != nullptr ? own.Then(parent_->WorldMap()) : own;
    mapStale_ = false;
}

void Transform::Moved() {
    // Counted even when already stale: a reader may have used the parent's fresh map
    // without a read of this transform's own pose. Whatever read a parent's map left it
    // fresh, so a move above still reaches here.
    ++moveCount_;
    if (stale_) {
        return;
    }
    stale_ = true;
    mapStale_ = true;
    for (Transform* child : children_) {
        child->Moved();
    }
}

void Transform::Link(const Transform* parent) {
    if (parent_ != nullptr) {
        std::vector<Transform*>& siblings = parent_->children_;
        siblings[indexInParent_] = siblings.back();
        siblings[indexInParent_]->indexInParent_ = indexInParent_;
        siblings.pop_back();
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        indexInParent_ = parent_->children_.size();
        parent_->children_.push_back(this);
    }
    Moved();
}

void Transform::SetParent(const Transform* parent, bool keepWorld) {
    if (!keepWorld) {
        Link(parent);
        return;
    }
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = WorldScale();
    Link(parent);
    Position(position);
    Rotation(rotation);
    LocalScale(parent_ != nullptr ? Divide(scale, parent_->WorldScale()) : scale);
}

}  // namespace engine
