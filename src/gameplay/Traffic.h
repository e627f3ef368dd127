#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

/// A traffic car's edge trigger: a close pass announces an edge score, after which the
/// trigger rests for 100 s of game time.
class Traffic : public engine::Behaviour {
  public:
    /// The edge trigger object of this car.
    engine::Handle<engine::SceneObject> trigger;

    /// One edge score; bound to the edge trigger by the scene.
    void ActivateTrigger();
};
