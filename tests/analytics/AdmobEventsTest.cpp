/*
 * Checks the mapping behind the ad milestones: the integer that stands for each listed AdmobEvents
 * value and the text that AdmobEventName returns for it. The expected pairs sit in one
 * hand-written table, and a single loop compares each row with the real enumerator and the real
 * lookup. The same loop gathers the integers in a set, and after it the set's size and its two
 * ends show that the numbers run from 0 to 94 with no gap and no value shared. Nothing is sent or
 * logged here, since the lookup is the only call made.
 */
#include "analytics/AdmobEvents.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using E = AdmobEvents;

// The checks in the loop are EXPECT and not ASSERT, so one wrong row does not stop the others from
// being checked, and a single run reports all mismatches. A new milestone with the value 95 would
// need a row of its own, 96u as the expected size and 95 as the expected largest value.
TEST(Analytics, EveryAdMilestoneHasItsValueAndEventName) {
    // Each row carries its number in full instead of taking it from its place in the table. If an
    // enumerator slipped in before LoadInterstitial_High_Ecpm and pushed that one from 2 to 3, its
    // row would fail here, although the set of numbers might still have no gap.
    struct Row {
        AdmobEvents event;
        int value;
        const char* name;  // nullptr: the milestone sends nothing
    };
    // From 2 to 85 the rows come in groups of three, High, Medium, Low, so (value - 2) % 3 gives
    // the tier: 36 leaves 1, a Medium row. From 86 on the order changes to Displayed, Closed,
    // Reward within one tier, High first. The six Reward rows (74, 75, 76, 88, 91, 94) have no
    // name. Names are compared letter by letter: the iAd, rAd and riAd rows expect NoInventery,
    // the AB and MB rows NoInventory, so making the spelling uniform on one side only breaks the
    // test.
    const Row rows[] = {
        {E::Initializing, 0, "OstrelInitializing"},
        {E::Initialized, 1, "OstrelInitialized"},
        {E::LoadInterstitial_High_Ecpm, 2, "Ostrel_iAd_LoadRequest_H_Ecpm"},
        {E::LoadInterstitial_Medium_Ecpm, 3, "Ostrel_iAd_LoadRequest_M_Ecpm"},
        {E::LoadIntersitiatial_Low_Ecpm, 4, "Ostrel_iAd_LoadRequest_L_Ecpm"},
        {E::ShowInterstitial_High_Ecpm, 5, "Ostrel_iAd_ShowCall_H_Ecpm"},
        {E::ShowInterstitial_Medium_Ecpm, 6, "Ostrel_iAd_ShowCall_M_Ecpm"},
        {E::ShowIntersititial_Low_Ecpm, 7, "Ostrel_iAd_ShowCall_L_Ecpm"},
        {E::Interstitial_WillDisplay_High_Ecpm, 8, "Ostrel_iAd_WillDisplay_H_Ecpm"},
        {E::Interstitial_WillDisplay_Medium_Ecpm, 9, "Ostrel_iAd_WillDisplay_M_Ecpm"},
        {E::Interstitial_WillDisplay_Low_Ecpm, 10, "Ostrel_iAd_WillDisplay_L_Ecpm"},
        {E::Interstitial_Displayed_High_Ecpm, 11, "Ostrel_iAd_Displayed_H_Ecpm"},
        {E::Interstilial_Displayed_Medium_Ecpm, 12, "Ostrel_iAd_Displayed_M_Ecpm"},
        {E::Interstital_Displayed_Low_Ecpm, 13, "Ostrel_iAd_Displayed_L_Ecpm"},
        {E::Interstitial_NoInventory_High_Ecpm, 14, "Ostrel_iAd_NoInventery_H_Ecpm"},
        {E::Interstilial_NoInventory_Medium_Ecpm, 15, "Ostrel_iAd_NoInventery_M_Ecpm"},
        {E::Interstitial_NoInventory_Low_Ecpm, 16, "Ostrel_iAd_NoInventery_L_Ecpm"},
        {E::Interstitial_Closed_High_Ecpm, 17, "Ostrel_iAd_Closed_H_Ecpm"},
        {E::Interstitial_Closed_Medium_Ecpm, 18, "Ostrel_iAd_Closed_M_Ecpm"},
        {E::Interstitial_Closed_Low_Ecpm, 19, "Ostrel_iAd_Closed_L_Ecpm"},
        {E::Interstitial_Loaded_High_Ecpm, 20, "Ostrel_iAd_Loaded_H_Ecpm"},
        {E::Interstitial_Loaded_Medium_Ecpm, 21, "Ostrel_iAd_Loaded_M_Ecpm"},
        {E::Interstitial_Loaded_Low_Ecpm, 22, "Ostrel_iAd_Loaded_L_Ecpm"},
        {E::SmallBanner_Load_HighEcpm, 23, "Ostrel_AB_LoadRequest_H_Ecpm"},
        {E::SmallBanner_Load_MediumEcpm, 24, "Ostrel_AB_LoadRequest_M_Ecpm"},
        {E::SmallBanner_Load_LowEcpm, 25, "Ostrel_AB_LoadRequest_L_Ecpm"},
        {E::SmallBanner_Show_HighEcpm, 26, "Ostrel_AB_ShowCall_H_Ecpm"},
        {E::SmallBanner_Show_MediumEcpm, 27, "Ostrel_AB_ShowCall_M_Ecpm"},
        {E::SmallBanner_Show_LowEcpm, 28, "Ostrel_AB_ShowCall_L_Ecpm"},
        {E::SmallBanner_Loaded_HighEcpm, 29, "Ostrel_AB_Loaded_H_Ecpm"},
        {E::SmallBannner_Loaded_MediumEcpm, 30, "Ostrel_AB_Loaded_M_Ecpm"},
        {E::SmallBanner_Loaded_LowEcpm, 31, "Ostrel_AB_Loaded_L_Ecpm"},
        {E::SmallBanner_Displayed_HighEcpm, 32, "Ostrel_AB_Displayed_H_Ecpm"},
        {E::SmallBanner_Displayed_MediumEcpm, 33, "Ostrel_AB_Displayed_M_Ecpm"},
        {E::SmallBanner_Displayed_LowEcpm, 34, "Ostrel_AB_Displayed_L_Ecpm"},
        {E::SmallBanner_NoInventory_HighEcpm, 35, "Ostrel_AB_NoInventory_H_Ecpm"},
        {E::SmallBanner_NoInventory_MediumEcpm, 36, "Ostrel_AB_NoInventory_M_Ecpm"},
        {E::SmallBanner_NoInventory_LowEcpm, 37, "Ostrel_AB_NoInventory_L_Ecpm"},
        {E::MediumBanner_Load_HighEcpm, 38, "Ostrel_MB_LoadRequest_H_Ecpm"},
        {E::MediumBanner_Load_MediumEcpm, 39, "Ostrel_MB_LoadRequest_M_Ecpm"},
        {E::MediumBanner_Load_LowEcpm, 40, "Ostrel_MB_LoadRequest_L_Ecpm"},
        {E::MediumBanner_Show_HighEcpm, 41, "Ostrel_MB_ShowCall_H_Ecpm"},
        {E::MediumBanner_Show_MediumEcpm, 42, "Ostrel_MB_ShowCall_M_Ecpm"},
        {E::MediumBanner_Show_LowEcpm, 43, "Ostrel_MB_ShowCall_L_Ecpm"},
        {E::MediumBanner_Loaded_HighEcpm, 44, "Ostrel_MB_Loaded_H_Ecpm"},
        {E::MediumBanner_Loaded_MediumEcpm, 45, "Ostrel_MB_Loaded_M_Ecpm"},
        {E::MediumBanner_Loaded_LowEcpm, 46, "Ostrel_MB_Loaded_L_Ecpm"},
        {E::MediumBanner_Displayed_HighEcpm, 47, "Ostrel_MB_Displayed_H_Ecpm"},
        {E::MediumBanner_Displayed_MediumEcpm, 48, "Ostrel_MB_Displayed_M_Ecpm"},
        {E::MediumBanner_Displayed_LowEcpm, 49, "Ostrel_MB_Displayed_L_Ecpm"},
        {E::MediumBanner_NoInventory_HighEcpm, 50, "Ostrel_MB_NoInventory_H_Ecpm"},
        {E::MediumBanner_NoInventory_MediumEcpm, 51, "Ostrel_MB_NoInventory_M_Ecpm"},
        {E::MediumBanner_NoInventory_LowEcpm, 52, "Ostrel_MB_NoInventory_L_Ecpm"},
        {E::LoadRewardedVideo_High_Ecpm, 53, "Ostrel_rAd_LoadRequest_H_Ecpm"},
        {E::LoadRewardedVideo_Medium_Ecpm, 54, "Ostrel_rAd_LoadRequest_M_Ecpm"},
        {E::LoadRewardedVideo_Low_Ecpm, 55, "Ostrel_rAd_LoadRequest_L_Ecpm"},
        {E::ShowRewardedVideo_High_Ecpm, 56, "Ostrel_rAd_ShowCall_H_Ecpm"},
        {E::ShowRewardedVideo_Medium_Ecpm, 57, "Ostrel_rAd_ShowCall_M_Ecpm"},
        {E::ShowRewardedVideo_Low_Ecpm, 58, "Ostrel_rAd_ShowCall_L_Ecpm"},
        {E::RewardedVideo_WillDisplay_High_Ecpm, 59, "Ostrel_rAd_WillDisplay_H_Ecpm"},
        {E::RewardedVideo_WillDisplay_Medium_Ecpm, 60, "Ostrel_rAd_WillDisplay_M_Ecpm"},
        {E::RewardedVideo_WillDisplay_Low_Ecpm, 61, "Ostrel_rAd_WillDisplay_L_Ecpm"},
        {E::RewardedVideo_Displayed_High_Ecpm, 62, "Ostrel_rAd_Displayed_H_Ecpm"},
        {E::RewardedVideo_Displayed_Medium_Ecpm, 63, "Ostrel_rAd_Displayed_M_Ecpm"},
        {E::RewardedVideo_Displayed_Low_Ecpm, 64, "Ostrel_rAd_Displayed_L_Ecpm"},
        {E::RewardedVideo_NoInventory_High_Ecpm, 65, "Ostrel_rAd_NoInventery_H_Ecpm"},
        {E::RewardedVideo_NoInventory_Medium_Ecpm, 66, "Ostrel_rAd_NoInventery_M_Ecpm"},
        {E::RewardedVideo_NoInventory_Low_Ecpm, 67, "Ostrel_rAd_NoInventery_L_Ecpm"},
        {E::RewardedVideo_Closed_High_Ecpm, 68, "Ostrel_rAd_Closed_H_Ecpm"},
        {E::RewardedVideo_Closed_Medium_Ecpm, 69, "Ostrel_rAd_Closed_M_Ecpm"},
        {E::RewardedVideo_Closed_Low_Ecpm, 70, "Ostrel_rAd_Closed_L_Ecpm"},
        {E::RewardedVideo_Loaded_High_Ecpm, 71, "Ostrel_rAd_Loaded_H_Ecpm"},
        {E::RewardedVideo_Loaded_Medium_Ecpm, 72, "Ostrel_rAd_Loaded_M_Ecpm"},
        {E::RewardedVideo_Loaded_Low_Ecpm, 73, "Ostrel_rAd_Loaded_L_Ecpm"},
        {E::RewardedAdReward_H_ECPM, 74, nullptr},
        {E::RewardedAdReward_M_ECPM, 75, nullptr},
        {E::RewardedAdReward_L_ECPM, 76, nullptr},
        {E::LoadRewardedInterstitialAd_H_ECPM, 77, "Ostrel_riAd_LoadRequest_H_Ecpm"},
        {E::LoadRewardedInterstitialAd_M_ECPM, 78, "Ostrel_riAd_LoadRequest_M_Ecpm"},
        {E::LoadRewardedInterstitialAd_L_ECPM, 79, "Ostrel_riAd_LoadRequest_L_Ecpm"},
        {E::ShowRewardedInterstitialAd_H_ECPM, 80, "Ostrel_riAd_ShowCall_H_Ecpm"},
        {E::ShowRewardedInterstitialAd_M_ECPM, 81, "Ostrel_riAd_ShowCall_M_Ecpm"},
        {E::ShowRewardedInterstitialAd_L_ECPM, 82, "Ostrel_riAd_ShowCall_L_Ecpm"},
        {E::RewardedInterstitialNoInventory_H_ECPM, 83, "Ostrel_riAd_NoInventery_H_Ecpm"},
        {E::RewardedInterstitialNoInventory_M_ECPM, 84, "Ostrel_riAd_NoInventery_M_Ecpm"},
        {E::RewardedInterstitialNoInventory_L_ECPM, 85, "Ostrel_riAd_NoInventery_L_Ecpm"},
        {E::RewardedInterstitialAdDisplayed_H_ECPM, 86, "Ostrel_riAd_Displayed_H_Ecpm"},
        {E::RewardedInterstitialAdClosed_H_ECPM, 87, "Ostrel_riAd_Closed_H_Ecpm"},
        {E::RewardedInterstitialAdReward_H_ECPM, 88, nullptr},
        {E::RewardedInterstitialAdDisplayed_M_ECPM, 89, "Ostrel_riAd_Displayed_M_Ecpm"},
        {E::RewardedInterstitialAdClosed_M_ECPM, 90, "Ostrel_riAd_Closed_M_Ecpm"},
        {E::RewardedInterstitialAdReward_M_ECPM, 91, nullptr},
        {E::RewardedInterstitialAdDisplayed_L_ECPM, 92, "Ostrel_riAd_Displayed_L_Ecpm"},
        {E::RewardedInterstitialAdClosed_L_ECPM, 93, "Ostrel_riAd_Closed_L_Ecpm"},
        {E::RewardedInterstitialAdReward_L_ECPM, 94, nullptr},
    };
    // Two enumerators with the same number would leave one entry here instead of two, which is how
    // the size check after the loop notices them.
    std::set<int> values;
    for (const Row& row : rows) {
        // Adds the row's expected number to any failure message, because the checks sit on the
        // same few lines for all rows.
        SCOPED_TRACE(row.value);
        // Stores the enumerator's real number, not row.value, so the checks after the loop hold
        // for the enum itself and not just for the table.
        values.insert(static_cast<int>(row.event));
        EXPECT_EQ(static_cast<int>(row.event), row.value);
        const std::optional<std::string> name = AdmobEventName(row.event);
        // The two kinds of row need separate checks: comparing a std::string with a null const
        // char* is undefined, so a null name must not reach the comparison in the else branch.
        if (row.name == nullptr) {
            EXPECT_EQ(name, std::nullopt);
        } else {
            // An empty optional is unequal to any text, so a milestone that lost its name fails
            // here without being dereferenced.
            EXPECT_EQ(name, row.name);
        }
    }
    // The rows cover 0 to 94, each value once.
    EXPECT_EQ(values.size(), 95u);
    // Together with the size this leaves no room for a gap: 95 different integers that all lie
    // between 0 and 94 must be exactly those numbers. Reading the first element needs a set that
    // is not empty, which the table guarantees.
    EXPECT_EQ(*values.begin(), 0);
    // A std::set keeps its elements in ascending order, so the last one is the largest.
    EXPECT_EQ(*values.rbegin(), 94);
}

}  // namespace
