#pragma once

#include <functional>
#include <vector>

#include "platform/engine/scene/Behaviour.h"

/// The coin store panel: its one offer pays 100 coins for a rewarded ad.
class Store : public engine::Behaviour {
  public:
    static constexpr std::int32_t kOfferCoins = 100;

    /// Run each time the panel opens; may be empty.
    std::vector<std::function<void()>> OnEnableEvents;

    void ShowReward();
    /// The payout: a log line, the pop-up, 100 coins and a refreshed top bar.
    void rewardDone();

  protected:
    void OnActivated() override;

  private:
    /// The payout needs nothing of the panel, so it is made even when the panel is gone.
    static void PayOffer();
};
