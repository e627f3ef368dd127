#pragma once

#include "platform/engine/scene/Behaviour.h"

/// Each time its object becomes active: shows the medium banner at the bottom left and,
/// with showInter, an interstitial; then asks for the next interstitial (LoadAds).
class bannerInter : public engine::Behaviour {
  public:
    bool showInter = false;

    /// Hides the medium banner.
    void offBanner();

  protected:
    void OnActivated() override;
};
