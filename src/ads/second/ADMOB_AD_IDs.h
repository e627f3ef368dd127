#pragma once

#include <string>

namespace second {

/// The second facade's set of ad-unit identifiers, filled in by the scene.
struct ADMOB_AD_IDs {
    std::string Interstitial;
    std::string StaticInterstitial;
    std::string RewardedVideo;
    std::string RewardedInterstitial;
    std::string smallBanner1_Medium;
    std::string smallBanner2_Medium;
    std::string bigBanner_Medium;
    std::string smallBanner1_Low;
    std::string smallBanner2_Low;
    std::string bigBanner_Low;
    /// The game's identifier at the second network.
    std::string GameID;
    std::string Morvi_Interstitial_ID;
    std::string Morvi_RewardedVideo;
};

}  // namespace second
