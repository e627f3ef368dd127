#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "ads/adCallingData.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Sequence.h"

namespace second {

/// The second ad facade: the live facade's duties (adCallingData) under names of its own,
/// with one more slot, the static interstitial. Nothing in the game calls it; a scene may
/// carry its concrete AdmobController.
class Brivex : public engine::Behaviour {
  public:
    using RewardUserDelegate = std::function<void()>;
    using AfterLoading = std::function<void()>;

    static std::atomic<AdsLoadingStatus> rAdStatus;
    static std::atomic<AdsLoadingStatus> riAdStatus;
    static std::atomic<AdsLoadingStatus> iAdStatus;
    /// The static interstitial.
    static std::atomic<AdsLoadingStatus> SiAdStatus;
    static std::atomic<AdsLoadingStatus> smallBannerStatus;
    static std::atomic<AdsLoadingStatus> small2ndBannerStatus;
    static std::atomic<AdsLoadingStatus> mediumBannerStatus;

    /// Use the published test units and the second network's test mode.
    bool checkTestADS = false;
    bool DisableDebugLogs = true;
    /// The loading panel object; it carries a second::LoadingAds behaviour.
    engine::Handle<engine::SceneObject> Loading;
    /// Which rewarded kind the next showBothRewardedADs asks for: 0 video, 1 interstitial.
    std::int32_t a = 0;

    virtual bool checkInterstitialAD() = 0;
    virtual bool checkStaticInterstitialAD() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowStaticInterstitialAd() = 0;
    virtual void requestInterstitialAD() = 0;
    virtual void requestStaticInterstitialAD() = 0;
    virtual bool checkRewardedAD() = 0;
    virtual void requestRewardedAD() = 0;
    virtual bool checkBanner1_Ready() = 0;
    virtual void banner1_Requesting() = 0;
    virtual void show_SmallBanner1() = 0;
    virtual void hide_SmallBanner1() = 0;
    virtual bool checkBanner2_Ready() = 0;
    virtual void banner2_Requesting() = 0;
    virtual void show_SmallBanner2() = 0;
    virtual void hide_SmallBanner2() = 0;
    virtual bool checkBigBanner_Ready() = 0;
    virtual void BigBanner_Requesting() = 0;
    virtual void show_Bigbanner(AdPosition pos) = 0;
    virtual void hide_BigBanner() = 0;
    virtual void ShowRewardedVideoAD(RewardUserDelegate _delegate) = 0;
    virtual void requestRewardedInterstitialAD() = 0;
    virtual void ShowRewardedInterstitialAD(RewardUserDelegate _delegate) = 0;
    virtual bool checkRewardedInterstitialAD() = 0;

    /// The rewarded video and the rewarded interstitial in strict turns.
    void showBothRewardedADs(RewardUserDelegate _delegate);
    /// The interstitial behind the loading panel, as adCallingData::ShowInt.
    void ShowInt(AfterLoading afterLoading, bool IsTimeScaled);
    /// A rewarded request whose reward is GiveReward.
    void ShowRewardVideo();
    /// Does nothing.
    void GiveReward() {}
    /// Waits 3 s of game time, then requests an interstitial; run it with StartSequence.
    engine::Sequence DELAY();

  private:
};

}  // namespace second
