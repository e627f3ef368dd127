#include "ads/adCallingData.h"

#include <utility>
#include "platform/engine/scene/SceneReference.h"

#include "ads/LoadingAds.h"
#include "platform/engine/storage/Log.h"

std::atomic<AdsLoadingStatus> adCallingData::rAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> adCallingData::riAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> adCallingData::iAdStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> adCallingData::smallBannerStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> adCallingData::small2ndBannerStatus{AdsLoadingStatus::NotLoaded};
std::atomic<AdsLoadingStatus> adCallingData::mediumBannerStatus{AdsLoadingStatus::NotLoaded};

RewardUserDelegate adCallingData::NotifyReward;

// The turn passes even when the chosen kind has nothing to show, so a player who keeps
// asking is offered both kinds in turn instead of always the same empty one.
void adCallingData::ShowRewardedAdsBoth(RewardUserDelegate _delegate) {
    TakeRewardedTurn(
        a, [&] { ShowRewardedVideo(std::move(_delegate)); },
        [&] { ShowRewardedInterstitialAd(std::move(_delegate)); });
}

// Without a loading panel in the scene there is nothing to show the interstitial behind, so
// the request is skipped like any other ad request that cannot be served.
void adCallingData::ShowInt(AfterLoading afterLoading, bool IsTimeScaled) {
    engine::SceneObject* panel = engine::Require(*this, Loading, "Loading");
    if (panel == nullptr) {
        return;
    }
    engine::Require(*this, panel->GetBehaviour<LoadingAds>(), "Loading's LoadingAds");
    LoadingAds::Open(*panel, std::move(afterLoading), IsTimeScaled);
}

// The reward holds the facade through a handle: a payout that outlives the facade object
// then gives nothing instead of touching a removed behaviour.
void adCallingData::ShowRewardVideo() {
    engine::Handle<adCallingData> self(*this);
    ShowRewardedAdsBoth([self] {
        if (adCallingData* facade = self.Get()) {
            facade->GiveReward();
        }
    });
}

void adCallingData::GiveReward() {
    engine::Log::Info("RewardGiven");
}

// A copy runs, so a reward that starts another rewarded request (and so replaces the
// pending callback) does not destroy the callback while it is running.
bool adCallingData::PayReward() {
    if (!NotifyReward) {
        return false;
    }
    RewardUserDelegate reward = NotifyReward;
    reward();
    return true;
}
