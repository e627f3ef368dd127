#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Math.h"

namespace engine {

/// Position, rotation and scale of a scene object, local to its parent's transform.
/// World values compose through the parents. The owning scene object sets the parent.
/// World values are kept from one read to the next and marked stale, with everything below,
/// when a local value here or above changes: a read costs O(1) while nothing above moved.
class Transform {
  public:
    Transform() = default;
    /// Its children become roots.
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 LocalPosition() const { return localPosition_; }
    void LocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    Quat LocalRotation() const { return localRotation_; }
    void LocalRotation(Quat q) {
        localRotation_ = q;
        Moved();
    }
    Vec3 LocalEuler() const { return localRotation_.ToEuler(); }
    void LocalEuler(Vec3 degrees) { LocalRotation(Quat::FromEuler(degrees)); }
    Vec3 LocalScale() const { return localScale_; }
    void LocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }

    Vec3 Position() const { return World().position; }
    void Position(Vec3 world);
    Quat Rotation() const { return World().rotation; }
    void Rotation(Quat world);
    Vec3 Euler() const { return Rotation().ToEuler(); }
    void Euler(Vec3 degrees) { Rotation(Quat::FromEuler(degrees)); }
    /// Product of the local scales up the chain (exact for unrotated parents).
    Vec3 WorldScale() const { return World().scale; }

    /// A point in this transform's space (scaled, rotated, moved) in world space.
    Vec3 ToWorld(Vec3 local) const;
    /// The inverse of ToWorld (non-zero scales only).
    Vec3 ToLocal(Vec3 world) const;
    Vec3 Forward() const { return Rotation().Rotate({0, 0, 1}); }
    Vec3 Right() const { return Rotation().Rotate({1, 0, 0}); }

    const Transform* Parent() const { return parent_; }
    /// Grows at every move of this transform or of one above it: a reader keeps what it made
    /// from the world values (ToWorld and the like) for as long as the count stays the same.
    std::uint32_t MoveCount() const { return moveCount_; }
    /// Moves under `parent` (nullptr: the root); with keepWorld the world pose is kept.
    void SetParent(const Transform* parent, bool keepWorld);

  private:
    /// A linear map (its columns) followed by a move: the whole chain above a transform in
    /// one step, so that non-uniform scales under rotated parents stay exact.
    struct Affine {
        Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, offset{};
        Vec3 Apply(Vec3 v) const { return x * v.x + y * v.y + z * v.z + offset; }
        /// The point that Apply takes to `v` (an invertible map only).
        Vec3 Unapply(Vec3 v) const;
        Affine Then(const Affine& outer) const;
    };
    struct WorldPose {
        Vec3 position{};
        Quat rotation{};
        Vec3 scale = Vec3::One();
    };

    // A transform is fresh only while its parent is, so what is stale has a stale subtree.
    const WorldPose& World() const {
        if (stale_) {
            Refresh();
        }
        return world_;
    }
    /// The map from this transform's space to the world's, made only when its children map
    /// points through it (their ToWorld, ToLocal, and the positions of their children).
    const Affine& WorldMap() const {
        World();
        if (mapStale_) {
            RefreshMap();
        }
        return worldMap_;
    }
    void Refresh() const;
    void RefreshMap() const;
    /// Marks this transform and everything below it stale.
    void Moved();
    void Link(const Transform* parent);
    /// This transform's own step from its space into its parent's, and back.
    Vec3 ToParent(Vec3 local) const;
    Vec3 FromParent(Vec3 inParent) const;

    const Transform* parent_ = nullptr;
    mutable std::vector<Transform*> children_;  // in no order
    std::size_t indexInParent_ = 0;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::One();
    mutable WorldPose world_;
    mutable Affine worldMap_;
    mutable bool stale_ = true;
    mutable bool mapStale_ = true;  // stale whenever stale_ is
    std::uint32_t moveCount_ = 0;
};

}  // namespace engine
