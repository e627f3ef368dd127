#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/scene/Behaviour.h"

/// One bulb of the ring of lights around the prize wheel.
class DotLight : public engine::Behaviour {
  public:
    engine::Handle<engine::SpriteRenderer> spRend;
};
