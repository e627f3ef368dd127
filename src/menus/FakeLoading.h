#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Sequence.h"
#include "platform/engine/ui/UiWidgets.h"

/// The loading scene: as it starts it asks for an interstitial and a bottom-left medium
/// banner, fills its bar by 0.3 a second (game time), hides the banner once the bar reaches
/// 0.85, and 5 s after it started opens the scene stored under "FakeLoading". A stored name
/// that is no scene of the game opens the main menu instead, with an error line naming it.
class FakeLoading : public engine::Behaviour {
  public:
    static constexpr double kWaitSeconds = 5.0;
    static constexpr float kFillPerSecond = 0.3f;
    static constexpr float kHideBannerAt = 0.85f;

    /// The progress bar; expected to start empty.
    engine::Handle<engine::Image> fillBar;
    /// Set once the banner has been hidden in this visit.
    bool oneTime = false;

  protected:
    void OnStarted() override;
    void OnFrameStep() override;
    void OnDeactivated() override;

  private:
    engine::Sequence OpenTarget();
};
