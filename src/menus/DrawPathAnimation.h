#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/scene/Behaviour.h"

/// Runs a highlight along a row of dots, one dot per step, on real time (it keeps going
/// while the game's time scale is 0). The dots are the first sprite renderer on or below
/// each direct child, taken when the behaviour starts.
class DrawPathAnimation : public engine::Behaviour {
  public:
    /// Seconds of real time each dot stays highlighted.
    float AnimationDuration = 0.1f;
    engine::Color Highlight{1, 0, 0, 1};
    std::vector<engine::Handle<engine::SpriteRenderer>> sprites;
    std::int32_t index = 0;
    /// Real time of the last step, in seconds.
    float lastTimeUpdate = 0.0f;

    void setAnimationDuration(float duration) { AnimationDuration = duration; }
    void setHighlightColor(engine::Color color) { Highlight = color; }

  protected:
    void OnStarted() override;
    void OnFrameStep() override;
};
