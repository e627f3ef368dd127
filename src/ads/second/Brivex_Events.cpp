/*
 * Turns a second-facade milestone into the text reported to analytics, by way of the live
 * vocabulary. BrivexEventName first asks LiveMilestone for the AdmobEvents value, a plain lookup
 * in kLive by the enumerator's number, then lets AdmobEventName build the live text and swaps its
 * head word. A change to the live text therefore shows up here too. Nothing is stored between
 * calls; the table and both head words are constants.
 */
#include "ads/second/Brivex_Events.h"

#include <string_view>

namespace second {

namespace {

using E = AdmobEvents;

// Index: the value of Brivex_Events.
constexpr AdmobEvents kLive[] = {
    E::Initializing,
    E::LoadRewardedInterstitialAd_H_ECPM,
    E::LoadRewardedInterstitialAd_M_ECPM,
    E::ShowRewardedInterstitialAd_L_ECPM,
    E::Initialized,
    E::LoadRewardedInterstitialAd_L_ECPM,
    E::ShowRewardedInterstitialAd_H_ECPM,
    E::ShowRewardedInterstitialAd_M_ECPM,
    E::RewardedInterstitialNoInventory_H_ECPM,
    E::RewardedInterstitialNoInventory_M_ECPM,
    E::RewardedInterstitialNoInventory_L_ECPM,
    E::RewardedInterstitialAdDisplayed_H_ECPM,
    E::RewardedInterstitialAdClosed_H_ECPM,
    E::RewardedInterstitialAdDisplayed_L_ECPM,
    E::RewardedInterstitialAdReward_M_ECPM,
    E::RewardedInterstitialAdClosed_M_ECPM,
    E::RewardedInterstitialAdDisplayed_M_ECPM,
    E::RewardedInterstitialAdReward_H_ECPM,
    E::LoadInterstitial_High_Ecpm,
    E::LoadInterstitial_Medium_Ecpm,
    E::LoadIntersitiatial_Low_Ecpm,
    E::ShowInterstitial_High_Ecpm,
    E::ShowInterstitial_Medium_Ecpm,
    E::ShowIntersititial_Low_Ecpm,
    E::Interstitial_WillDisplay_High_Ecpm,
    E::Interstitial_WillDisplay_Medium_Ecpm,
    E::Interstitial_WillDisplay_Low_Ecpm,
    E::Interstitial_Displayed_High_Ecpm,
    E::Interstilial_Displayed_Medium_Ecpm,
    E::Interstital_Displayed_Low_Ecpm,
    E::Interstitial_NoInventory_High_Ecpm,
    E::Interstilial_NoInventory_Medium_Ecpm,
    E::Interstitial_NoInventory_Low_Ecpm,
    E::Interstitial_Closed_High_Ecpm,
    E::Interstitial_Closed_Medium_Ecpm,
    E::Interstitial_Closed_Low_Ecpm,
    E::Interstitial_Loaded_High_Ecpm,
    E::Interstitial_Loaded_Medium_Ecpm,
    E::Interstitial_Loaded_Low_Ecpm,
    E::SmallBanner_Load_HighEcpm,
    E::SmallBanner_Load_MediumEcpm,
    E::SmallBanner_Load_LowEcpm,
    E::RewardedInterstitialAdClosed_L_ECPM,
    E::SmallBanner_Show_HighEcpm,
    E::SmallBanner_Show_MediumEcpm,
    E::SmallBanner_Show_LowEcpm,
    E::RewardedInterstitialAdReward_L_ECPM,
    E::SmallBanner_Loaded_HighEcpm,
    E::SmallBannner_Loaded_MediumEcpm,
    E::SmallBanner_Loaded_LowEcpm,
    E::SmallBanner_Displayed_HighEcpm,
    E::SmallBanner_Displayed_MediumEcpm,
    E::SmallBanner_Displayed_LowEcpm,
    E::SmallBanner_NoInventory_HighEcpm,
    E::SmallBanner_NoInventory_MediumEcpm,
    E::SmallBanner_NoInventory_LowEcpm,
    E::MediumBanner_Load_HighEcpm,
    E::MediumBanner_Load_MediumEcpm,
    E::MediumBanner_Load_LowEcpm,
    E::MediumBanner_Show_HighEcpm,
    E::MediumBanner_Show_MediumEcpm,
    E::MediumBanner_Show_LowEcpm,
    E::MediumBanner_Loaded_HighEcpm,
    E::MediumBanner_Loaded_MediumEcpm,
    E::MediumBanner_Loaded_LowEcpm,
    E::MediumBanner_Displayed_HighEcpm,
    E::MediumBanner_Displayed_MediumEcpm,
    E::MediumBanner_Displayed_LowEcpm,
    E::MediumBanner_NoInventory_HighEcpm,
    E::MediumBanner_NoInventory_MediumEcpm,
    E::MediumBanner_NoInventory_LowEcpm,
    E::LoadRewardedVideo_High_Ecpm,
    E::LoadRewardedVideo_Medium_Ecpm,
    E::LoadRewardedVideo_Low_Ecpm,
    E::ShowRewardedVideo_High_Ecpm,
    E::ShowRewardedVideo_Medium_Ecpm,
    E::ShowRewardedVideo_Low_Ecpm,
    E::RewardedVideo_WillDisplay_High_Ecpm,
    E::RewardedVideo_WillDisplay_Medium_Ecpm,
    E::RewardedVideo_WillDisplay_Low_Ecpm,
    E::RewardedVideo_Displayed_High_Ecpm,
    E::RewardedVideo_Displayed_Medium_Ecpm,
    E::RewardedVideo_Displayed_Low_Ecpm,
    E::RewardedVideo_NoInventory_High_Ecpm,
    E::RewardedVideo_NoInventory_Medium_Ecpm,
    E::RewardedVideo_NoInventory_Low_Ecpm,
    E::RewardedVideo_Closed_High_Ecpm,
    E::RewardedVideo_Closed_Medium_Ecpm,
    E::RewardedVideo_Closed_Low_Ecpm,
    E::RewardedVideo_Loaded_High_Ecpm,
    E::RewardedVideo_Loaded_Medium_Ecpm,
    E::RewardedVideo_Loaded_Low_Ecpm,
    E::RewardedAdReward_H_ECPM,
    E::RewardedAdReward_M_ECPM,
    E::RewardedAdReward_L_ECPM,
};
// The array takes its length from its initialisers, so this stops the build when an entry is added
// or dropped without changing the count, 95 for values 0 to 94. It cannot see order: two swapped
// entries would still compile and report each other's names.
static_assert(std::size(kLive) == 95);

// The word AdmobEventName puts first in its names; if it changes there, it must change here too,
// or the live names pass through unaltered.
constexpr std::string_view kLiveHead = "Ostrel";
constexpr std::string_view kHead = "Admob";

}  // namespace

// Reads the table by number, so the event must be one of the enumerators, 0 to 94; the index is
// not checked. Value 3, for example, gives ShowRewardedInterstitialAd_L_ECPM.
AdmobEvents LiveMilestone(Brivex_Events event) {
    return kLive[static_cast<int>(event)];
}

// Value 18 maps to LoadInterstitial_High_Ecpm, whose live name Ostrel_iAd_LoadRequest_H_Ecpm
// becomes Admob_iAd_LoadRequest_H_Ecpm.
std::optional<std::string> BrivexEventName(Brivex_Events event) {
    std::optional<std::string> name = AdmobEventName(LiveMilestone(event));
    // The optional must be tested before its text is touched. Only the head is compared, so names
    // with and without an underscore after it both match.
    if (name && name->starts_with(kLiveHead)) {
        name->replace(0, kLiveHead.size(), kHead);
    }
    return name;
}

}  // namespace second
