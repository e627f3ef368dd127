/*
 * Holds the load statuses, which are static and so common to all facades, and the steps a facade
 * builds on its virtual show and request methods: choosing between the rewarded kinds, the loading
 * panel and a delayed interstitial request.
 */
#include "ads/second/Brivex.h"

#include <utility>

#include "ads/second/LoadingAds.h"
#include "platform/engine/scene/SceneReference.h"

namespace second {

std::atomic<AdsLoadingStatus> Brivex::rAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::riAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::iAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::SiAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::smallBannerStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::small2ndBannerStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::mediumBannerStatus{AdsLoadingStatus::NotLoaded};

void Brivex::showBothRewardedADs(RewardUserDelegate _delegate) {
    // Both closures move from the same _delegate by reference, so only one may run, and it must do
    // so before this method returns.
    TakeRewardedTurn(
        a, [&] { ShowRewardedVideoAD(std::move(_delegate)); },
        [&] { ShowRewardedInterstitialAD(std::move(_delegate)); });
}

void Brivex::ShowInt(AfterLoading afterLoading, bool IsTimeScaled) {
    engine::SceneObject* panel = engine::Require(*this, Loading, "Loading");
    // Without a panel, afterLoading is dropped uncalled.
    if (panel == nullptr) {
        return;
    }
    LoadingAds::Open(*panel, std::move(afterLoading), IsTimeScaled);
}

void Brivex::ShowRewardVideo() {
    // The handle is looked up when the reward arrives, so a facade that is gone by then is
    // skipped.
    engine::Handle<Brivex> self(*this);
    showBothRewardedADs([self] {
        if (Brivex* facade = self.Get()) {
            facade->GiveReward();
        }
    });
}

engine::Sequence Brivex::DELAY() {
    co_await engine::WaitSeconds{3.0};
    requestInterstitialAD();
}

}  // namespace second
