#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/scene/Behaviour.h"

/// A peg of the prize wheel: each time it strikes the pointer the wheel plays a tick.
class DotForSound : public engine::Behaviour {
  public:
    /// The peg's picture; its own renderer when the scene sets none.
    engine::Handle<engine::SpriteRenderer> pointSprite;

  protected:
    void OnCreated() override;
    void OnCollisionBegin2D(const engine::Contact& contact) override;
    void OnZoneEntered2D(const engine::Contact& contact) override;
};
