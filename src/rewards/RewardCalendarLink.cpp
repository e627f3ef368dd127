/*
 * Fills the reward calendar's three callbacks, so that claims, video requests and confirmations
 * reach the game's top bar, ad facade and pop-up.
 */
#include "rewards/RewardCalendarLink.h"

#include <utility>

#include "ads/AdFacade.h"
#include "gameplay/InfoPopup.h"
#include "menus/TopBar.h"

void ConnectRewardCalendar(calendar::RewardCalendar& rewardCalendar) {
    rewardCalendar.payReward = [](std::int32_t coins) { TopBar::PayGold(coins); };
    // The engine is held by reference and must outlive this callback. The facade is looked up on
    // each call; with none, the payout is not run.
    rewardCalendar.showRewardedVideo = [&engine =
                                            rewardCalendar.Object().GetEngine()](auto payout) {
        if (adCallingData* facade = FindAdFacade(engine)) {
            facade->ShowRewardedVideo(std::move(payout));
        }
    };
    rewardCalendar.videoRewardClaimed = [](std::int32_t /*coins*/) {
        if (InfoPopup* popup = InfoPopup::GetInfoPopup()) {
            popup->ShowInfoPopup("REWARD RECIVED SUCCESSFULY");
        }
    };
}
