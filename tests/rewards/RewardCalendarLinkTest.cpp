/*
 * Checks that a connected reward calendar pays into the user's gold by both routes, the rewarded
 * video and the claim button. The video credits only once the facade pays out and then opens the
 * confirmation; a claim credits at once and opens nothing.
 */
#include "rewards/RewardCalendarLink.h"

#include <gtest/gtest.h>

#include "gameplay/InfoPopup.h"
#include "profile/UserData.h"
#include "rewards/RewardsFixture.h"

namespace {

TEST(RewardCalendarLink, ClaimsPayCoinsAndTheVideoPayoutShowsTheConfirmation) {
    rewardstest::RewardsWorld world;
    engine::SceneObject& popupHolder = world.engine.CreateObject("InfoPopup");
    auto& popup = popupHolder.AddBehaviour<InfoPopup>();
    engine::SceneObject& panel = world.engine.CreateObject("popupPnl", &popupHolder);
    panel.SetSwitchedOn(false);
    popup.popupPnl = panel;
    popup.inftoText = world.engine.CreateObject("inftoText", &panel).AddBehaviour<engine::Text>();

    engine::SceneObject& screen = world.engine.CreateObject("Calendar");
    auto& rewardCalendar = screen.AddBehaviour<calendar::RewardCalendar>();
    ConnectRewardCalendar(rewardCalendar);

    rewardCalendar.WatchVideo();
    EXPECT_EQ(world.facade->Count("ShowRewardedVideo"), 1);
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 0);
    ASSERT_TRUE(world.facade->PayOut());
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 100);
    EXPECT_TRUE(panel.OwnActive());
    EXPECT_EQ(popup.inftoText->Content(), "REWARD RECIVED SUCCESSFULY");

    world.clock->Advance(rewardstest::Hours(24));
    // Closed again after the video's confirmation, so that finding it closed later shows the claim
    // did not open it. The claim adds 200 to the video's 100.
    panel.SetSwitchedOn(false);
    ASSERT_TRUE(rewardCalendar.Claim());
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 300);
    EXPECT_FALSE(panel.OwnActive()) << "the claim button's payout needs no confirmation";
}

// With no facade there is nothing to show or to pay out, so the request has to end quietly with
// the gold unchanged.
TEST(RewardCalendarLink, VideoWithoutAFacadeIsSkipped) {
    rewardstest::RewardsWorld world(false);
    auto& rewardCalendar =
        world.engine.CreateObject("Calendar").AddBehaviour<calendar::RewardCalendar>();
    ConnectRewardCalendar(rewardCalendar);
    rewardCalendar.WatchVideo();
    EXPECT_EQ(UserData::GetUserData().GetUserGold(), 0);
}

}  // namespace
