#pragma once

#include "platform/engine/scene/Behaviour.h"

/// Gives the gameplay camera on its object shorter drawing distances for layers 10 to 19,
/// so small scenery stops being drawn long before the far clip.
class CullDistance : public engine::Behaviour {
  public:
    /// Applies the distance table to the camera of this object; also run when it starts.
    void SetCullDistanceLayerMask();

  protected:
    void OnStarted() override;
};
