#pragma once

#include <cstdint>

#include "platform/engine/core/Handle.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/Behaviour.h"

/// One segment of the prize wheel. It prints its coin prize on the wheel, and each time a
/// collider (the pointer) enters its trigger area it becomes the wheel's selected segment.
class WheelPart : public engine::Behaviour {
  public:
    /// The prize printed on the segment; empty for the special prizes.
    engine::Handle<engine::TextLabel> valueText;
    /// Its position among its siblings: the segment index.
    std::int32_t myIndex = 0;
    /// Scene settings the segment does not read.
    engine::Handle<engine::SpriteRenderer> spRend;
    engine::Handle<engine::Collider> pointCollider;

  protected:
    void OnCreated() override;
    void OnZoneEntered2D(const engine::Contact& contact) override;

  private:
};
