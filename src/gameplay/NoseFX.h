#pragma once

#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/vehicle/CarController.h"

/// The boost effect of the player's car: streaks behind it and a tint over the screen,
/// switched on and off together by the car's boost handling.
class NoseFX : public vehicle::BoostEffect {
  public:
    std::vector<engine::Handle<engine::TrailEmitter>> trails;
    engine::Handle<engine::ColorFilter> cameraColorFilter;

    void PlayNoseFX(bool canShow) override;
};
