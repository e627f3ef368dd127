#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/timing/DateTime.h"
#include "platform/engine/ui/UiWidgets.h"

/// The seven-day reward calendar of the main menu. A day falls due 24 hours after the last
/// claim (by the local clock); its button claims it, a pop-up shows the amount, and the
/// player collects it or watches a rewarded ad for five times as much. Missed days are never
/// skipped: the cycle goes on with the next day whenever the player returns, and starts over
/// after day 7. Every state between runs lives in the stored preferences.
class DailyRewardHandler : public engine::Behaviour {
  public:
    static constexpr int kDays = 7;
    /// Coins of the Collect choice per day index; Multiply pays five times as much.
    static constexpr std::array<std::int32_t, kDays> kRewards{250,  500,  1000, 1500,
                                                              2500, 5000, 7500};
    static constexpr std::int32_t kMultiplier = 5;
    /// Seconds from a claim to the next day.
    static constexpr float kDaySeconds = 86400.0f;

    engine::Handle<engine::SceneObject> dailyRewardPanel;
    /// The main menu's buttons, shown again when the calendar is left through load().
    engine::Handle<engine::SceneObject> mainMenuButtons;
    /// Per day index: its claim button, its cover (hidden once the day is claimable) and its
    /// caption (reads "COLLECTED" once claimed). Seven entries each, in day order.
    std::vector<engine::Handle<engine::SceneObject>> ClaimBtns;
    std::vector<engine::Handle<engine::SceneObject>> aCTIVATEDrEWARDiMG;
    std::vector<engine::Handle<engine::Text>> Claimed;
    /// Seconds of countdown to the next claim; the scene sets where it starts.
    float timeRemaining = 0.0f;
    engine::Handle<engine::Text> timeText;
    /// The prize pop-up with the Collect and Multiply controls.
    engine::Handle<engine::SceneObject> nextPanel;
    engine::Handle<engine::Text> wonCashText;

    /// Local time of the latest check, of the last claim as the due check counts it (the
    /// earliest date-time when never claimed), and of the last claim as stored.
    engine::DateTime currentDate;
    engine::DateTime oldDate = engine::DateTime::MinValue();
    engine::DateTime LastClaimed;
    /// Day index of the claim whose pop-up is open.
    std::int32_t dayNum = 0;

    /// Claims day index `i` (0-6); its coins are paid from the pop-up.
    void ClaimReward(std::int32_t i);
    void CollectBtnPressed();
    /// A rewarded ad whose payout is MultiplyReward; nothing without an ad facade.
    void MultiplyRewardBtnPressed();
    /// Leaves through an interstitial when an ad facade exists, otherwise through load().
    void back();
    /// Hides the calendar, shows the main menu's buttons and asks for an interstitial load.
    void load();
    /// The due check, run on opening and every physics step.
    void Check();
    /// Shows the claim button of a day that is due and not yet claimed.
    void ClaimedRewardDays();
    /// Captions "COLLECTED" on every day claimed in this cycle.
    void activeCalimedOnes();
    /// Takes the claim time as the new reference and hides day `x`'s claim button.
    void ClaimedCheck(std::int32_t x);
    /// Coins of day index `i`; 0 outside 0-6.
    static std::int32_t Collect(std::int32_t i);
    /// Writes `t` seconds as hours (modulo 48), minutes and seconds, "HH:mm:ss".
    void DisplayTime(float t);

  protected:
    void OnCreated() override;
    void OnFixedStep() override;
    void OnQuit() override;

  private:
    void MultiplyReward();
    void OpenPanel();
    /// Credits `coins` and hides the pop-up.
    void PayOut(std::int32_t coins);
    /// 24 hours or more have passed since the reference time (never when the clock is behind it).
    bool DayHasFallenDue() const;
    /// Shows day `i`'s claim button and hides its cover.
    void OfferDay(std::int32_t i);
    void SetSwitchedOn(const std::vector<engine::Handle<engine::SceneObject>>& objects, int index,
                       const char* field, bool active);
    void SetTimeTextEnabled(bool enabled);
    /// Captions day `day` "COLLECTED".
    void MarkCollected(int day);
};
