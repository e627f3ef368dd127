#pragma once

#include <functional>
#include <string>

#include "platform/engine/core/Handle.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/Behaviour.h"

/// A trigger zone that runs a scene-bound action when an object of one tag enters it. It
/// turns the box on its own object into a trigger when it starts; the scene must give the
/// object one.
class TriggerEvent : public engine::Behaviour {
  public:
    /// The tag that fires the zone.
    std::string tag;
    /// Run on each entry of an object with `tag`, when set.
    std::function<void()> TriggerEnterEvent;

  protected:
    void OnStarted() override;
    void OnZoneEntered(const engine::Contact& contact) override;

  private:
    engine::Handle<engine::BoxCollider> boxCollider;
};
