#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/BannerLadder.h"
#include "ads/FacadeCore.h"
#include "ads/FallbackList.h"
#include "ads/SecondNetworkListeners.h"
#include "ads/adCallingData.h"
#include "ads/admobAdsIDs.h"
#include "analytics/AdmobEvents.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/second_network/SecondNetwork.h"

// Entries of the fallback request lists: each asks the facade for one load.
using InterstitialMorvi = std::function<void()>;
using RewardVideoMorvi = std::function<void()>;
using SmallFirstBannerLow = std::function<void()>;
using SmallBannr2ndLowEcmp = std::function<void()>;
using MediumBannerLowECPM = std::function<void()>;

/// The game's ad facade: banners, interstitial, rewarded video and rewarded interstitial of
/// the primary ad network, with the second network standing in for the interstitial and
/// the rewarded video when a primary ad fails to show. It starts both networks when its
/// object starts and then requests the first banners and rewarded ads.
///
/// Notifications of the networks arrive on their threads: there a handler only writes its
/// log line or sends its event, and posts everything else (statuses, selections, fallback
/// lists, payouts) to the main thread through the primary network's executor.
class adsMediationAdmob : public FacadeCore<adCallingData, adsMediationAdmob, 3> {
  public:
    /// While true, the switchable diagnostic log (Logging) writes nothing. Starts false; the
    /// facade copies its DisableDebugLogs here when its object is created.
    static std::atomic<bool> Logs;

    // Class-level selection: which network or price tier each slot uses, and whether each
    // banner holds an ad. Exactly one flag of each pair is true.
    static std::atomic<bool> isSmallBannerLoadedFirst;
    static std::atomic<bool> isSmallBannerLoadedSecond;
    static std::atomic<bool> isMediumBannerLoaded;
    static std::atomic<bool> Interstitial_HighEcpm;
    static std::atomic<bool> MorviAds;
    static std::atomic<bool> FirstBanner_Medium_Ecpm;
    static std::atomic<bool> FirstBanner_Low_Ecpm;
    static std::atomic<bool> SecondBanner_Medium_Ecpm;
    static std::atomic<bool> SecondBanner_Low_Ecpm;
    static std::atomic<bool> MediumBanner_Medium_Ecpm;
    static std::atomic<bool> MediumBanner_Low_Ecpm;
    static std::atomic<bool> RewardVideo_High_Ecpm;
    static std::atomic<bool> MorviRewarded;

    // Fallback request lists.
    static FallbackList<InterstitialMorvi> Int_Morvi;
    static FallbackList<RewardVideoMorvi> RewardVideo_Morvi;
    static FallbackList<SmallFirstBannerLow> First_Small_Banner_Low_Ecpm;
    static FallbackList<SmallBannr2ndLowEcmp> Second_Small_banner_Low_Ecpm;
    static FallbackList<MediumBannerLowECPM> MediumbannerLowEcpm;

    /// Every class-level value as the program starts with it; for tests, which run many
    /// facades in one process.
    static void ResetClassState();

    AdPosition banner1 = AdPosition::Top;
    AdPosition banner2 = AdPosition::Bottom;
    admobAdsIDs TestAdmob_ID;
    admobAdsIDs AndroidAdmob_ID;
    /// Never selected.
    admobAdsIDs IosAndroid_ID;
    /// The set in use, chosen when the object is created.
    admobAdsIDs ADMOB_ID;
    /// The primary network has reported its own adapter ready.
    bool isAdmobInitialized = false;

    // Banner views, the last one each slot and tier created.
    std::shared_ptr<adnetwork::BannerView> SmallBanner_L_Medium_Ecpm;
    std::shared_ptr<adnetwork::BannerView> SmallBanner_L_Low_ECPM;
    std::shared_ptr<adnetwork::BannerView> SmallBanner_R_Medium_Ecpm;
    std::shared_ptr<adnetwork::BannerView> SmallBanner_R_Low_ECPM;
    std::shared_ptr<adnetwork::BannerView> MediumBannerMediumEcpm;
    std::shared_ptr<adnetwork::BannerView> MediumBannerLowEcpm;

    // The last full-screen ad of each slot that loaded (stored where the load completes).
    std::shared_ptr<adnetwork::FullScreenAd> Interstitial_High_Ecpm() const {
        return Ad(Slot::Interstitial);
    }
    std::shared_ptr<adnetwork::FullScreenAd> rewardBasedVideo() const { return Ad(Slot::Rewarded); }
    std::shared_ptr<adnetwork::FullScreenAd> rewardedInterstitialAd() const {
        return Ad(Slot::RewardedInterstitial);
    }
    /// The rewarded interstitial holds a loaded ad not yet closed.
    bool rewardedInterstitialHighECPMLoaded() const { return riLoaded_.load(); }

    bool IsInterstitialAdReady() override;
    void ShowInterstitialAd() override;
    void LoadInterstitialAd() override;
    bool IsSmallFirstBannerReady() override;
    void Load_SmallBanner1() override;
    void Show_SmallBanner1() override;
    void Hide_SmallBanner1Event() override;
    bool IsSecondBannerReady() override;
    void Load_SmallBanner2() override;
    void Show_SmallBanner2() override;
    void Hide_SmallBanner2Event() override;
    bool IsMediumBannerReady() override;
    void LoadMediumBanner() override;
    void ShowMediumBanner(AdPosition pos) override;
    void HideMediumBannerEvent() override;
    bool IsRewardedAdReady() override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo(RewardUserDelegate _delegate) override;
    void LoadRewardedInterstitial() override;
    void ShowRewardedInterstitialAd(RewardUserDelegate _delegate) override;
    bool IsRewardedInterstitialAdReady() override;

    /// Shows small banner 1.
    void ShowBanner() { Show_SmallBanner1(); }
    /// Starts the second network with MorviId of ADMOB_ID, in test mode when
    /// EnableTestModeAds is set.
    void InitializeAds();
    void Log_FB_Event(const std::string& /*Value*/) {}

    // The second network's start-up notifications.
    void OnInitializationComplete();
    void OnInitializationFailed(second_network::StartError error, const std::string& message);

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    enum Slot : std::size_t { Interstitial, Rewarded, RewardedInterstitial };
    enum class Banner { First, Second, Medium };

    void InitAdmob();
    void MediationAdapterConsent(const std::string& AdapterClassname);

    void OnFullScreenLoaded(std::size_t slot, std::shared_ptr<adnetwork::FullScreenAd> ad,
                            std::optional<adnetwork::AdError> error) override;
    void RetryFailedLoad(std::size_t slot);
    adnetwork::FullScreenEvents InterstitialEvents(const full_screen::Own& own);
    adnetwork::FullScreenEvents RewardedVideoEvents(const full_screen::Own& own);
    /// Subscribes to the six notifications of a loaded rewarded interstitial.
    void RegisterEventHandlers(const std::shared_ptr<adnetwork::FullScreenAd>& ad);
    second_listeners::Slots MorviSlots();
    second_network::LoadListener MorviLoadListener();
    second_network::ShowListener MorviShowListener();

    BannerLadder Ladder(Banner banner);
    void LoadBanner(Banner banner);
    adnetwork::BannerEvents BannerViewEvents(Banner banner, bool mediumTier);
    void ShowSmallBanner(Banner banner);

    std::atomic<bool> riLoaded_{false};
};
