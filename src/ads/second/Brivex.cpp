#include "ads/second/Brivex.h"

#include <utility>

#include "ads/second/LoadingAds.h"

namespace second {

std::atomic<AdsLoadingStatus> Brivex::rAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::riAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::iAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::SiAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::smallBannerStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::small2ndBannerStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> Brivex::mediumBannerStatus{AdsLoadingStatus::NotLoaded};

void Brivex::showBothRewardedADs(RewardUserDelegate _delegate) {
    if (a == 0) {
        ShowRewardedVideoAD(std::move(_delegate));
        a = 1;
    } else if (a == 1) {
        ShowRewardedInterstitialAD(std::move(_delegate));
        a = 0;
    }
}

void Brivex::ShowInt(AfterLoading afterLoading, bool IsTimeScaled) {
    engine::SceneObject* panel = Loading.Get();
    if (panel == nullptr) {
        missing_.Report(*this, "Brivex", "Loading");
        return;
    }
    if (auto* loading = panel->GetBehaviour<LoadingAds>()) {
        loading->IsTimeScaled = IsTimeScaled;
    }
    LoadingAds::Notify = std::move(afterLoading);
    panel->SetActive(true);
}

void Brivex::ShowRewardVideo() {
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
