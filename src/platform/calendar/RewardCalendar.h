#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/timing/DateTime.h"
#include "platform/engine/ui/UiWidgets.h"

namespace calendar {

/// A daily-rewards calendar with a screen of its own: one reward per day of the local
/// calendar, the rewards of its list in turn, starting over after the last one; a missed day
/// costs nothing. Its claim button claims today's reward; its video button asks for a
/// rewarded video whose payout claims it. What a claim pays and how a video is shown are
/// bound by the game.
class RewardCalendar : public engine::Behaviour {
  public:
    /// Coins of each day of the cycle, in order.
    std::vector<std::int32_t> rewards{100, 200, 300, 400, 500, 750, 1000};
    /// Names its stored keys: "<storeKey>.LastClaim" (the local time of the last claim, as
    /// text) and "<storeKey>.Day" (the next day of the cycle).
    std::string storeKey = "RewardCalendar";
    /// Shows today's reward, or that it has been claimed.
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::Button> videoButton;

    /// Pays a claimed reward of `coins`.
    std::function<void(std::int32_t coins)> payReward;
    /// Shows a rewarded video that runs `payout` when it pays out.
    std::function<void(std::function<void()> payout)> showRewardedVideo;
    /// Runs after a video's payout has claimed a reward of `coins`.
    std::function<void(std::int32_t coins)> videoRewardClaimed;

    /// Today's reward has not been claimed (never, when the clock was set back).
    bool CanClaim() const;
    /// The day of the cycle the next claim pays, from 0.
    std::int32_t Day() const;
    std::int32_t TodaysReward() const;
    /// Claims and pays today's reward; false, paying nothing, when it is not claimable.
    bool Claim();
    /// Asks for a rewarded video whose payout claims today's reward.
    void WatchVideo();

  protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrameStep() override;

  private:
    std::string LastClaimKey() const { return storeKey + ".LastClaim"; }
    std::string DayKey() const { return storeKey + ".Day"; }
    /// Updates the screen: the reward text and which buttons can be used.
    void Refresh();
};

}  // namespace calendar
