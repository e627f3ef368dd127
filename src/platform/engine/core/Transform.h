#pragma once

#include "platform/engine/core/Math.h"

namespace engine {

/// Position, rotation and scale of a scene object, local to its parent's transform.
/// World values compose through the parents. The owning scene object sets the parent.
class Transform {
  public:
    Vec3 LocalPosition() const { return localPosition_; }
    void LocalPosition(Vec3 p) { localPosition_ = p; }
    Quat LocalRotation() const { return localRotation_; }
    void LocalRotation(Quat q) { localRotation_ = q; }
    Vec3 LocalEuler() const { return localRotation_.ToEuler(); }
    void LocalEuler(Vec3 degrees) { localRotation_ = Quat::FromEuler(degrees); }
    Vec3 LocalScale() const { return localScale_; }
    void LocalScale(Vec3 s) { localScale_ = s; }

    Vec3 Position() const;
    void Position(Vec3 world);
    Quat Rotation() const;
    void Rotation(Quat world);
    Vec3 Euler() const { return Rotation().ToEuler(); }
    void Euler(Vec3 degrees) { Rotation(Quat::FromEuler(degrees)); }
    /// Product of the local scales up the chain (exact for unrotated parents).
    Vec3 WorldScale() const;

    /// A point in this transform's space (scaled, rotated, moved) in world space.
    Vec3 ToWorld(Vec3 local) const;
    /// The exact inverse of ToWorld (non-zero scales only).
    Vec3 ToLocal(Vec3 world) const;
    Vec3 Forward() const { return Rotation().Rotate({0, 0, 1}); }
    Vec3 Right() const { return Rotation().Rotate({1, 0, 0}); }

    const Transform* Parent() const { return parent_; }
    /// Moves under `parent` (nullptr: the root); with keepWorld the world pose is kept.
    void SetParent(const Transform* parent, bool keepWorld);

  private:
    const Transform* parent_ = nullptr;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
