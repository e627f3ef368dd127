#pragma once

#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Sequence.h"

/// The start-up screen: it switches the debug log off for the rest of the run and opens the
/// main menu 4 s (game time) after its scene starts.
class splash : public engine::Behaviour {
  public:
    static constexpr double kWaitSeconds = 4.0;

  protected:
    void OnStarted() override;

  private:
    engine::Sequence OpenMainMenu();
};
