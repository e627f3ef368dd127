#pragma once

#include <string>

/// One set of ad-unit identifiers of the game, filled in by the scene.
struct admobAdsIDs {
    /// The application's identifier at the primary network; the game never reads it.
    std::string AdmobAPPID;
    std::string Intersitial;
    std::string Small_banners_2_Low_Ecpm;
    std::string MediumBanner_Medium_Ecpm;
    std::string MediumBanner_Low_Ecpm;
    std::string RewardedVideo;
    std::string RewardedInt;
    std::string SmallBanner_1_Medium_Ecpm;
    std::string Small_banners_1_Low_Ecpm;
    std::string SmallBanner_2_Medium_Ecpm;
    /// The game's identifier at the second network.
    std::string MorviId;
    std::string Morvi_Interstitial_ID;
    std::string Morvi_RewardedVideo;
};
