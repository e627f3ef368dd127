#pragma once

#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

/// Ad operations for scene controls to call; each does nothing without a live facade.
class showAD : public engine::Behaviour {
  public:
    /// Activated when a rewarded ad of showReward pays.
    engine::Handle<engine::SceneObject> reward;

    /// Shows both small banners.
    void showBanner();
    void loadInter();
    /// Shows an interstitial and asks for the next one (LoadAds).
    void showInt();
    void showReward();
    /// The payout of showReward: activates `reward`.
    void rewardDone();
    /// Shows the medium banner in the centre.
    void bigBanner();

  private:
};
