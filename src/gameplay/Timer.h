#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/ui/UiWidgets.h"

/// The elapsed play time as minutes and seconds ("01:01"); it stands still while the time
/// scale is 0.
class Timer : public engine::Behaviour {
  public:
    engine::Handle<engine::Text> timerText;
    /// Seconds of game time since the timer started.
    float Seconds() const { return time; }

  protected:
    void OnStarted() override;
    void OnFrameStep() override;

  private:
    float time = 0.0f;
};
