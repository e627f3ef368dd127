#pragma once

#include <string_view>

#include "platform/engine/scene/Behaviour.h"

/// Loads a fresh interstitial 4 s of game time after any part of the game has asked for
/// one, which it tells by storing kInterstitialAsked under kShowIntKey. Kept across scene
/// loads from its creation.
class LoadAds : public engine::Behaviour {
  public:
    static constexpr std::string_view kShowIntKey = "ShowInt";
    /// Stored right after an interstitial is asked for.
    static constexpr int kInterstitialAsked = 5;
    /// Stored once the reload has been requested.
    static constexpr int kReloadRequested = 1;
    static constexpr float kReloadDelay = 4.0f;

    /// Game seconds counted since the last request was noticed.
    float count = 0.0f;

  protected:
    void OnCreated() override;
    void OnFrameStep() override;
};
