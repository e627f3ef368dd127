#include "menus/Store.h"

#include "menus/SceneFlow.h"
#include "menus/TopBar.h"
#include "platform/engine/storage/Log.h"
#include "profile/UserData.h"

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
    UserData::GetUserData().AddGold(kOfferCoins);
    if (TopBar* bar = TopBar::GetInstance()) {
        bar->UpdateCoins();
    }
}
