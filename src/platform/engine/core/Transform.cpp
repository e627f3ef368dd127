#include "platform/engine/core/Transform.h"

namespace engine {

Vec3 Transform::Position() const {
    return parent_ != nullptr ? parent_->ToWorld(localPosition_) : localPosition_;
}

void Transform::Position(Vec3 world) {
    localPosition_ = parent_ != nullptr ? parent_->ToLocal(world) : world;
}

Quat Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::Rotation(Quat world) {
    localRotation_ = parent_ != nullptr ? parent_->Rotation().Inverse() * world : world;
}

Vec3 Transform::WorldScale() const {
    return parent_ != nullptr ? Scale(parent_->WorldScale(), localScale_) : localScale_;
}

Vec3 Transform::ToWorld(Vec3 local) const {
    // Applied link by link, so non-uniform scales under rotated parents stay exact.
    Vec3 inParent = localPosition_ + localRotation_.Rotate(Scale(localScale_, local));
    return parent_ != nullptr ? parent_->ToWorld(inParent) : inParent;
}

Vec3 Transform::ToLocal(Vec3 world) const {
    Vec3 inParent = parent_ != nullptr ? parent_->ToLocal(world) : world;
    return Divide(localRotation_.Inverse().Rotate(inParent - localPosition_), localScale_);
}

void Transform::SetParent(const Transform* parent, bool keepWorld) {
    if (!keepWorld) {
        parent_ = parent;
        return;
    }
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = WorldScale();
    parent_ = parent;
    Position(position);
    Rotation(rotation);
    localScale_ = parent_ != nullptr ? Divide(scale, parent_->WorldScale()) : scale;
}

}  // namespace engine
