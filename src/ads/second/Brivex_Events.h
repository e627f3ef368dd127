/*
 * Gives the second facade its own numbering of the ad milestones and two functions that lead from
 * it back to the live vocabulary. The numbers are more than labels: LiveMilestone uses them as
 * indexes into a table, so they must stay dense from 0, and a new or moved enumerator needs the
 * same change in that table. BrivexEventName builds on that lookup and gives the text that
 * BrivexLogger::LogSender sends. An empty result means that nothing is sent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analytics/AdmobEvents.h"

namespace second {

/// The ad milestones of the second facade: the same milestones as AdmobEvents, numbered
/// in an order of their own.
enum class Brivex_Events : std::int32_t {
    // Has no slot or price tier; like Initialized, it gets a fixed name, here AdmobInitializing.
    Initializing = 0,
    LoadRewardedInterstitialAd_H_ECPM = 1,
    LoadRewardedInterstitialAd_M_ECPM = 2,
    // The rewarded interstitial's tiers are not grouped by action: low-tier show is 3, while high
    // and medium are 6 and 7. Adding an offset to a high-tier value therefore does not reach the
    // other tiers.
    ShowRewardedInterstitialAd_L_ECPM = 3,
    Initialized = 4,
    LoadRewardedInterstitialAd_L_ECPM = 5,
    ShowRewardedInterstitialAd_H_ECPM = 6,
    ShowRewardedInterstitialAd_M_ECPM = 7,
    RewardedInterstitialNoInventory_H_ECPM = 8,
    RewardedInterstitialNoInventory_M_ECPM = 9,
    RewardedInterstitialNoInventory_L_ECPM = 10,
    RewardedInterstitialAdDisplayed_H_ECPM = 11,
    RewardedInterstitialAdClosed_H_ECPM = 12,
    RewardedInterstitialAdDisplayed_L_ECPM = 13,
    RewardedInterstitialAdReward_M_ECPM = 14,
    RewardedInterstitialAdClosed_M_ECPM = 15,
    RewardedInterstitialAdDisplayed_M_ECPM = 16,
    RewardedInterstitialAdReward_H_ECPM = 17,
    // From here to 38 the interstitial has seven actions of three values each, in the order high,
    // medium, low: 18 + 3 * 2 + 1 = 25 is WillDisplay, medium.
    LoadInterstitial_High_Ecpm = 18,
    LoadInterstitial_Medium_Ecpm = 19,
    LoadIntersitiatial_Low_Ecpm = 20,
    ShowInterstitial_High_Ecpm = 21,
    ShowInterstitial_Medium_Ecpm = 22,
    ShowIntersititial_Low_Ecpm = 23,
    Interstitial_WillDisplay_High_Ecpm = 24,
    Interstitial_WillDisplay_Medium_Ecpm = 25,
    Interstitial_WillDisplay_Low_Ecpm = 26,
    Interstitial_Displayed_High_Ecpm = 27,
    Interstilial_Displayed_Medium_Ecpm = 28,
    Interstital_Displayed_Low_Ecpm = 29,
    Interstitial_NoInventory_High_Ecpm = 30,
    Interstilial_NoInventory_Medium_Ecpm = 31,
    Interstitial_NoInventory_Low_Ecpm = 32,
    Interstitial_Closed_High_Ecpm = 33,
    Interstitial_Closed_Medium_Ecpm = 34,
    Interstitial_Closed_Low_Ecpm = 35,
    Interstitial_Loaded_High_Ecpm = 36,
    Interstitial_Loaded_Medium_Ecpm = 37,
    Interstitial_Loaded_Low_Ecpm = 38,
    SmallBanner_Load_HighEcpm = 39,
    SmallBanner_Load_MediumEcpm = 40,
    SmallBanner_Load_LowEcpm = 41,
    // A rewarded interstitial value between the small banner's load and show values; 46 is
    // another. The small banner's numbers, 39 to 55, are thus not one unbroken run.
    RewardedInterstitialAdClosed_L_ECPM = 42,
    SmallBanner_Show_HighEcpm = 43,
    SmallBanner_Show_MediumEcpm = 44,
    SmallBanner_Show_LowEcpm = 45,
    RewardedInterstitialAdReward_L_ECPM = 46,
    SmallBanner_Loaded_HighEcpm = 47,
    SmallBannner_Loaded_MediumEcpm = 48,
    SmallBanner_Loaded_LowEcpm = 49,
    SmallBanner_Displayed_HighEcpm = 50,
    SmallBanner_Displayed_MediumEcpm = 51,
    SmallBanner_Displayed_LowEcpm = 52,
    SmallBanner_NoInventory_HighEcpm = 53,
    SmallBanner_NoInventory_MediumEcpm = 54,
    SmallBanner_NoInventory_LowEcpm = 55,
    // The medium banner runs unbroken from 56 to 70: five actions of three tiers, with no
    // WillDisplay or Closed milestone.
    MediumBanner_Load_HighEcpm = 56,
    MediumBanner_Load_MediumEcpm = 57,
    MediumBanner_Load_LowEcpm = 58,
    MediumBanner_Show_HighEcpm = 59,
    MediumBanner_Show_MediumEcpm = 60,
    MediumBanner_Show_LowEcpm = 61,
    MediumBanner_Loaded_HighEcpm = 62,
    MediumBanner_Loaded_MediumEcpm = 63,
    MediumBanner_Loaded_LowEcpm = 64,
    MediumBanner_Displayed_HighEcpm = 65,
    MediumBanner_Displayed_MediumEcpm = 66,
    MediumBanner_Displayed_LowEcpm = 67,
    MediumBanner_NoInventory_HighEcpm = 68,
    MediumBanner_NoInventory_MediumEcpm = 69,
    MediumBanner_NoInventory_LowEcpm = 70,
    LoadRewardedVideo_High_Ecpm = 71,
    LoadRewardedVideo_Medium_Ecpm = 72,
    LoadRewardedVideo_Low_Ecpm = 73,
    ShowRewardedVideo_High_Ecpm = 74,
    ShowRewardedVideo_Medium_Ecpm = 75,
    ShowRewardedVideo_Low_Ecpm = 76,
    RewardedVideo_WillDisplay_High_Ecpm = 77,
    RewardedVideo_WillDisplay_Medium_Ecpm = 78,
    RewardedVideo_WillDisplay_Low_Ecpm = 79,
    RewardedVideo_Displayed_High_Ecpm = 80,
    RewardedVideo_Displayed_Medium_Ecpm = 81,
    RewardedVideo_Displayed_Low_Ecpm = 82,
    RewardedVideo_NoInventory_High_Ecpm = 83,
    RewardedVideo_NoInventory_Medium_Ecpm = 84,
    RewardedVideo_NoInventory_Low_Ecpm = 85,
    RewardedVideo_Closed_High_Ecpm = 86,
    RewardedVideo_Closed_Medium_Ecpm = 87,
    RewardedVideo_Closed_Low_Ecpm = 88,
    RewardedVideo_Loaded_High_Ecpm = 89,
    RewardedVideo_Loaded_Medium_Ecpm = 90,
    RewardedVideo_Loaded_Low_Ecpm = 91,
    // The three rewarded-video rewards, like 14, 17 and 46, have no event name, so BrivexEventName
    // returns an empty optional for them.
    RewardedAdReward_H_ECPM = 92,
    RewardedAdReward_M_ECPM = 93,
    RewardedAdReward_L_ECPM = 94,
};

/// The milestone of the live vocabulary with the same name.
AdmobEvents LiveMilestone(Brivex_Events event);

/// The event name: the live one with the head word "Admob" in place of "Ostrel"; none for
/// the reward milestones.
std::optional<std::string> BrivexEventName(Brivex_Events event);

}  // namespace second
