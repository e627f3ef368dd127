#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/traffic/TrafficSpawner.h"

/// Scales the traffic to the device's memory once, when the gameplay scene starts, and
/// reports the memory size to analytics.
class DisableObjectsBasedOnMemory : public engine::Behaviour {
  public:
    engine::Handle<traffic::TrafficSpawner> _TrafficSpawner;

  protected:
    void OnStarted() override;
};
