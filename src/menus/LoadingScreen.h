#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Sequence.h"
#include "platform/engine/ui/UiWidgets.h"

/// Tips on a loading screen: one drawn at random as the screen starts and another every
/// 1.5 s of game time while it lives (the same tip may come twice in a row).
class LoadingScreen : public engine::Behaviour {
  public:
    static constexpr double kTipSeconds = 1.5;

    bool isInstructionsOn = true;
    engine::Handle<engine::Text> InstructiosText;
    /// Needs at least one tip while tips are on.
    std::vector<std::string> LoadingInstrucitons;

  protected:
    void OnStarted() override;

  private:
    engine::Sequence ShowTips();
};
