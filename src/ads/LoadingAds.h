#pragma once

#include "ads/adCallingData.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Handle.h"

/// The short loading panel shown in front of an interstitial (adCallingData::ShowInt). Each
/// time its object becomes active it asks `handler` for an interstitial after 0.2 s, runs
/// Notify 0.1 s later and hides itself then (IsTimeScaled) or 0.1 s after that; all in game
/// time, so nothing happens while the time scale is 0.
class LoadingAds : public engine::Behaviour {
  public:
    /// The facade whose ShowInterstitialAd the panel calls.
    engine::Handle<adCallingData> handler;
    /// Runs after the interstitial request; shared by every loading panel, replaced by each
    /// ShowInt and never cleared.
    static AfterLoading Notify;
    /// Hide the panel as Notify runs instead of 0.1 s later.
    bool IsTimeScaled = false;

  protected:
    void OnActivated() override;

  private:
    void RequestInterstitial();
    void Finish();
};
