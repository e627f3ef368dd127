/*
 * Runs the panel's opening actions and pays its offer: the ad callback and rewardDone both end in
 * PayOffer, which credits coins through TopBar.
 */
#include "menus/Store.h"

#include "menus/SceneFlow.h"
#include "menus/TopBar.h"
#include "platform/engine/storage/Log.h"

void Store::OnActivated() {
    for (const auto& action : OnEnableEvents) {
        action();
    }
}

void Store::ShowReward() {
    menus::RequestRewarded(GetEngine(), [] { PayOffer(); });
}

void Store::rewardDone() {
    PayOffer();
}

void Store::PayOffer() {
    engine::Log::Info("User Recived free coins");
    menus::ShowInfo("YOU HAVE SUCCESSFULLY RECEIVED 100 COINS");
    TopBar::PayGold(kOfferCoins);
}
