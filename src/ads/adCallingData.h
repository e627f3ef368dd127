#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/adnetwork/AdsOnScreen.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/SceneObject.h"

/// Load state of one ad slot. Banner slots never take Loading.
enum class AdsLoadingStatus : std::int32_t {
    NotLoaded = 0,
    Loading = 1,
    Loaded = 2,
    NoInventory = 3,
};

/// Where a banner sits on the screen: the network's own positions.
using AdPosition = adnetwork::AdPosition;

/// What a screen wants done once the player has earned a reward.
using RewardUserDelegate = std::function<void()>;
/// What runs once the loading panel has requested its interstitial.
using AfterLoading = std::function<void()>;

/// One rewarded request in strict turns: `cursor` 0 asks `video` and passes the turn to 1,
/// 1 asks `interstitial` and passes it back; any other value asks nothing. The turn passes
/// whether or not the kind asked had an ad to show.
template <class Video, class Interstitial>
void TakeRewardedTurn(std::int32_t& cursor, Video&& video, Interstitial&& interstitial) {
    if (cursor == 0) {
        video();
        cursor = 1;
    } else if (cursor == 1) {
        interstitial();
        cursor = 0;
    }
}

/// The ad facade every screen asks for advertising: one operation per thing a screen can ask
/// of an ad slot, the shared load status of every slot, and the two flows all screens share
/// (the alternating rewarded request and the interstitial behind the loading panel).
/// Screens reach the live facade through FindAdFacade (ads/AdFacade.h).
class adCallingData : public engine::Behaviour {
  public:
    // Load status of each slot, one copy for the whole run. Only the concrete facade writes
    // them, from ad-network threads too; anyone may read them.
    static std::atomic<AdsLoadingStatus> rAdStatus;
    static std::atomic<AdsLoadingStatus> riAdStatus;
    static std::atomic<AdsLoadingStatus> iAdStatus;
    static std::atomic<AdsLoadingStatus> smallBannerStatus;
    static std::atomic<AdsLoadingStatus> small2ndBannerStatus;
    static std::atomic<AdsLoadingStatus> mediumBannerStatus;

    /// Use the test ad units and the second network's test mode.
    bool EnableTestModeAds = false;
    /// Keeps the switchable diagnostic log silent.
    bool DisableDebugLogs = true;
    /// The loading panel object; it carries a LoadingAds behaviour.
    engine::Handle<engine::SceneObject> Loading;
    /// Which rewarded kind the next ShowRewardedAdsBoth asks for: 0 video, 1 interstitial.
    std::int32_t a = 0;

    virtual bool IsInterstitialAdReady() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual bool IsSmallFirstBannerReady() = 0;
    virtual void Load_SmallBanner1() = 0;
    virtual void Show_SmallBanner1() = 0;
    virtual void Hide_SmallBanner1Event() = 0;
    virtual bool IsSecondBannerReady() = 0;
    virtual void Load_SmallBanner2() = 0;
    virtual void Show_SmallBanner2() = 0;
    virtual void Hide_SmallBanner2Event() = 0;
    virtual bool IsMediumBannerReady() = 0;
    virtual void LoadMediumBanner() = 0;
    virtual void ShowMediumBanner(AdPosition pos) = 0;
    virtual void HideMediumBannerEvent() = 0;
    virtual bool IsRewardedAdReady() = 0;
    virtual void LoadRewardedVideo() = 0;
    /// Stores `_delegate` as the pending reward callback, then shows a rewarded video.
    virtual void ShowRewardedVideo(RewardUserDelegate _delegate) = 0;
    virtual void LoadRewardedInterstitial() = 0;
    /// Stores `_delegate` as the pending reward callback, then shows a rewarded interstitial.
    virtual void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) = 0;
    virtual bool IsRewardedInterstitialAdReady() = 0;

    /// The rewarded request of every screen: the rewarded video and the rewarded interstitial
    /// take strict turns, whether or not the kind whose turn it is has an ad to show.
    void ShowRewardedAdsBoth(RewardUserDelegate _delegate);
    /// Shows the loading panel, which requests an interstitial 0.2 s (game time) later and
    /// runs `afterLoading` 0.1 s after that; `IsTimeScaled` hides the panel at that moment
    /// instead of 0.1 s later still.
    void ShowInt(AfterLoading afterLoading, bool IsTimeScaled);
    /// A rewarded request whose reward is GiveReward, for a button to call.
    void ShowRewardVideo();
    /// Writes "RewardGiven" to the debug log.
    void GiveReward();

  protected:
    /// The pending reward callback, shared by both rewarded kinds: each rewarded show
    /// overwrites it before it tries to show, and nothing clears it.
    static RewardUserDelegate NotifyReward;

    /// Pays the pending reward; false, paying nothing, when there is no callback.
    static bool PayReward();

  private:
};
