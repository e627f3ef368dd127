#pragma once

#include <array>

#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

namespace engine {

/// The view the game is seen through, from its object's transform.
class Camera final : public Behaviour {
  public:
    using LayerDistances = std::array<float, SceneObject::kLayerCount>;

    /// Vertical, in degrees, for a perspective view.
    float viewAngle = 60.0f;
    bool orthographic = false;
    /// Half the view's height in world units, for an orthographic view.
    float flatHalfHeight = 5.0f;
    /// The size of the picture it draws; the window sets it.
    int pixelWidth = 1280;
    int pixelHeight = 720;
    /// Nothing further away than this is drawn, in world units.
    float farClip = 1000.0f;

    /// Per layer, how far away objects on that layer are still drawn; 0 draws them to the
    /// far clip.
    void SetLayerCullDistances(const LayerDistances& distances) { cullDistances_ = distances; }
    const LayerDistances& LayerCullDistances() const { return cullDistances_; }
    /// Whether an object on `layer` at `distance` from the camera is drawn: up to its layer's
    /// cull distance and never past the far clip. False for a layer outside 0 to 31.
    bool WouldDraw(int layer, float distance) const;

  private:
    LayerDistances cullDistances_{};
};

}  // namespace engine
