#pragma once

#include "platform/engine/scene/Behaviour.h"

/// A start-up screen that opens the main menu through the scene-loading component as soon
/// as its scene starts.
class DriftGameLoadingScreen : public engine::Behaviour {
  protected:
    void OnStarted() override;
};
