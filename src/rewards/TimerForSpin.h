#pragma once

#include <string_view>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/timing/DateTime.h"
#include "platform/engine/ui/UiWidgets.h"

/// The prize wheel's hourly free spin. While its object is active it counts down the hour
/// since `timeStamp`; when the hour is up it grants one free spin, starts a new hour and
/// switches its own object off until the wheel wakes again. The start of the hour is stored
/// when the object is switched off and when the application pauses or quits.
class TimerForSpin : public engine::Behaviour {
  public:
    static constexpr std::string_view TIMER_KEY = "TIMER_KEY";
    /// The wait between two free spins.
    static const engine::Duration nextFreeTurn;
    /// Set by a grant, cleared when the timer next shows its countdown or a spin starts; a
    /// spin may start below the wheel's minimum balance while it is set.
    static bool isSpinActivated;

    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::Button> SpinButton;
    engine::Handle<engine::Text> PriceText;

    /// Start of the current hour of waiting, local time.
    engine::DateTime timeStamp;
    /// Time left until the next free spin, as of the latest frame.
    engine::Duration remainingTime;

  protected:
    void OnActivated() override;
    void OnFrameStep() override;
    void OnDeactivated() override;
    void OnApplicationPaused(bool paused) override;
    void OnQuit() override;

  private:
    void ActivateFreeSpin();
    void StoreTimeStamp();
};
