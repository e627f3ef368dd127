/*
 * Builds the analytics name of an ad milestone from a table instead of storing every finished
 * string. AdmobEventName answers the two start-up milestones directly, then searches kTiered,
 * where a row joins a slot, an action and the enumerators of its high, medium and low tiers. The
 * row gives the middle of the name, and the position within the row gives the tier letter. A
 * milestone found in no row has no name, and the LogSender methods then send nothing. Because the
 * match is by enumerator, the numeric values of AdmobEvents play no part.
 */
#include "analytics/AdmobEvents.h"

#include <array>
#include <string_view>

namespace {

using E = AdmobEvents;

// One milestone of one ad slot in its three price tiers. The named milestones are reported
// as "Ostrel_" + slot + "_" + action + "_" + tier letter + "_Ecpm".
struct TieredMilestone {
    std::string_view slot;
    // Copied into the name as it stands, like the slot. A pair of slot and action should occur in
    // one row only, or different milestones would share a name.
    std::string_view action;
    // Order carries meaning: index 0 is paired with H, 1 with M and 2 with L in kTierLetters.
    // Swapping two entries still compiles but reports the wrong tier.
    std::array<AdmobEvents, 3> highMediumLow;
};

// The interstitial, rewarded video and rewarded interstitial slots report "NoInventery";
// the banners report "NoInventory".
// clang-format off
constexpr TieredMilestone kTiered[] = {
    {"iAd", "LoadRequest",
     {E::LoadInterstitial_High_Ecpm, E::LoadInterstitial_Medium_Ecpm,
      E::LoadIntersitiatial_Low_Ecpm}},
    {"iAd", "ShowCall",
     {E::ShowInterstitial_High_Ecpm, E::ShowInterstitial_Medium_Ecpm,
      E::ShowIntersititial_Low_Ecpm}},
    {"iAd", "WillDisplay",
     {E::Interstitial_WillDisplay_High_Ecpm, E::Interstitial_WillDisplay_Medium_Ecpm,
      E::Interstitial_WillDisplay_Low_Ecpm}},
    {"iAd", "Displayed",
     {E::Interstitial_Displayed_High_Ecpm, E::Interstilial_Displayed_Medium_Ecpm,
      E::Interstital_Displayed_Low_Ecpm}},
    {"iAd", "NoInventery",
     {E::Interstitial_NoInventory_High_Ecpm, E::Interstilial_NoInventory_Medium_Ecpm,
      E::Interstitial_NoInventory_Low_Ecpm}},
    {"iAd", "Closed",
     {E::Interstitial_Closed_High_Ecpm, E::Interstitial_Closed_Medium_Ecpm,
      E::Interstitial_Closed_Low_Ecpm}},
    {"iAd", "Loaded",
     {E::Interstitial_Loaded_High_Ecpm, E::Interstitial_Loaded_Medium_Ecpm,
      E::Interstitial_Loaded_Low_Ecpm}},
    {"AB", "LoadRequest",
     {E::SmallBanner_Load_HighEcpm, E::SmallBanner_Load_MediumEcpm,
      E::SmallBanner_Load_LowEcpm}},
    {"AB", "ShowCall",
     {E::SmallBanner_Show_HighEcpm, E::SmallBanner_Show_MediumEcpm,
      E::SmallBanner_Show_LowEcpm}},
    {"AB", "Loaded",
     {E::SmallBanner_Loaded_HighEcpm, E::SmallBannner_Loaded_MediumEcpm,
      E::SmallBanner_Loaded_LowEcpm}},
    {"AB", "Displayed",
     {E::SmallBanner_Displayed_HighEcpm, E::SmallBanner_Displayed_MediumEcpm,
      E::SmallBanner_Displayed_LowEcpm}},
    {"AB", "NoInventory",
     {E::SmallBanner_NoInventory_HighEcpm, E::SmallBanner_NoInventory_MediumEcpm,
      E::SmallBanner_NoInventory_LowEcpm}},
    {"MB", "LoadRequest",
     {E::MediumBanner_Load_HighEcpm, E::MediumBanner_Load_MediumEcpm,
      E::MediumBanner_Load_LowEcpm}},
    {"MB", "ShowCall",
     {E::MediumBanner_Show_HighEcpm, E::MediumBanner_Show_MediumEcpm,
      E::MediumBanner_Show_LowEcpm}},
    {"MB", "Loaded",
     {E::MediumBanner_Loaded_HighEcpm, E::MediumBanner_Loaded_MediumEcpm,
      E::MediumBanner_Loaded_LowEcpm}},
    {"MB", "Displayed",
     {E::MediumBanner_Displayed_HighEcpm, E::MediumBanner_Displayed_MediumEcpm,
      E::MediumBanner_Displayed_LowEcpm}},
    {"MB", "NoInventory",
     {E::MediumBanner_NoInventory_HighEcpm, E::MediumBanner_NoInventory_MediumEcpm,
      E::MediumBanner_NoInventory_LowEcpm}},
    {"rAd", "LoadRequest",
     {E::LoadRewardedVideo_High_Ecpm, E::LoadRewardedVideo_Medium_Ecpm,
      E::LoadRewardedVideo_Low_Ecpm}},
    {"rAd", "ShowCall",
     {E::ShowRewardedVideo_High_Ecpm, E::ShowRewardedVideo_Medium_Ecpm,
      E::ShowRewardedVideo_Low_Ecpm}},
    {"rAd", "WillDisplay",
     {E::RewardedVideo_WillDisplay_High_Ecpm, E::RewardedVideo_WillDisplay_Medium_Ecpm,
      E::RewardedVideo_WillDisplay_Low_Ecpm}},
    {"rAd", "Displayed",
     {E::RewardedVideo_Displayed_High_Ecpm, E::RewardedVideo_Displayed_Medium_Ecpm,
      E::RewardedVideo_Displayed_Low_Ecpm}},
    {"rAd", "NoInventery",
     {E::RewardedVideo_NoInventory_High_Ecpm, E::RewardedVideo_NoInventory_Medium_Ecpm,
      E::RewardedVideo_NoInventory_Low_Ecpm}},
    {"rAd", "Closed",
     {E::RewardedVideo_Closed_High_Ecpm, E::RewardedVideo_Closed_Medium_Ecpm,
      E::RewardedVideo_Closed_Low_Ecpm}},
    {"rAd", "Loaded",
     {E::RewardedVideo_Loaded_High_Ecpm, E::RewardedVideo_Loaded_Medium_Ecpm,
      E::RewardedVideo_Loaded_Low_Ecpm}},
    {"riAd", "LoadRequest",
     {E::LoadRewardedInterstitialAd_H_ECPM, E::LoadRewardedInterstitialAd_M_ECPM,
      E::LoadRewardedInterstitialAd_L_ECPM}},
    {"riAd", "ShowCall",
     {E::ShowRewardedInterstitialAd_H_ECPM, E::ShowRewardedInterstitialAd_M_ECPM,
      E::ShowRewardedInterstitialAd_L_ECPM}},
    {"riAd", "NoInventery",
     {E::RewardedInterstitialNoInventory_H_ECPM, E::RewardedInterstitialNoInventory_M_ECPM,
      E::RewardedInterstitialNoInventory_L_ECPM}},
    {"riAd", "Displayed",
     {E::RewardedInterstitialAdDisplayed_H_ECPM, E::RewardedInterstitialAdDisplayed_M_ECPM,
      E::RewardedInterstitialAdDisplayed_L_ECPM}},
    {"riAd", "Closed",
     {E::RewardedInterstitialAdClosed_H_ECPM, E::RewardedInterstitialAdClosed_M_ECPM,
      E::RewardedInterstitialAdClosed_L_ECPM}},
};
// clang-format on

constexpr std::string_view kTierLetters[] = {"H", "M", "L"};

}  // namespace

// A pure lookup in constants, so it needs no locking. The search is linear over 29 rows of three,
// at most 87 comparisons, and each name is built as a new string.
std::optional<std::string> AdmobEventName(AdmobEvents event) {
    // These two belong to no slot or tier, so they are settled before the search. Their names have
    // no underscore after the head word.
    switch (event) {
        case E::Initializing:
            return "OstrelInitializing";
        case E::Initialized:
            return "OstrelInitialized";
        default:
            break;
    }
    // Rows are tried in order and the first match wins, so a milestone listed twice would take its
    // name from the earlier row.
    for (const TieredMilestone& milestone : kTiered) {
        for (std::size_t tier = 0; tier < milestone.highMediumLow.size(); ++tier) {
            if (milestone.highMediumLow[tier] == event) {
                // ShowRewardedInterstitialAd_M_ECPM is found in the riAd ShowCall row at tier 1,
                // giving Ostrel_riAd_ShowCall_M_Ecpm. The suffix is _Ecpm whatever the
                // enumerator's own ending, since the enumerator's spelling never reaches the name.
                return "Ostrel_" + std::string(milestone.slot) + "_" +
                       std::string(milestone.action) + "_" + std::string(kTierLetters[tier]) +
                       "_Ecpm";
            }
        }
    }
    // The reward milestones, and any value outside the enumeration.
    return std::nullopt;
}
