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
#include "ads/second/ADMOB_AD_IDs.h"
#include "ads/second/Brivex.h"
#include "ads/second/Brivex_Events.h"
#include "platform/adnetwork/AdNetwork.h"
#include "platform/second_network/SecondNetwork.h"

namespace second {

/// The second facade over the primary network, with the second network standing in for
/// both interstitials and the rewarded video. It differs from the live facade in its names,
/// its log texts ("Brivex-" ...), its event vocabulary ("Admob_" ...), the static
/// interstitial, start-up loads of the interstitials, and when it reloads and pays.
/// Network threads only log; everything else runs on the main thread.
class AdmobController : public FacadeCore<Brivex, AdmobController, 4> {
  public:
    /// The second network's game identifier used with checkTestADS.
    static constexpr const char* kTestGameId = "1000001";

    static std::atomic<bool> isBanner1_Loaded;
    static std::atomic<bool> isBanner2_Loaded;
    static std::atomic<bool> isBigBanner_Loaded;
    static std::atomic<bool> Interstitial_HighEcpm;
    static std::atomic<bool> StaticInterstitial_HighEcpm;
    static std::atomic<bool> MorviAds;
    static std::atomic<bool> RewardVideo_High;
    static std::atomic<bool> MorviRewardedVideo;
    static std::atomic<bool> firstBanner_Medium_eCPM;
    static std::atomic<bool> firstBanner_Low_eCPM;
    static std::atomic<bool> secondBanner_Medium_eCPM;
    static std::atomic<bool> secondBanner_Low_eCPM;
    static std::atomic<bool> checkbigBanner_Medium_eCPM;
    static std::atomic<bool> check_bigBanner_Low_eCPM;
    /// While true, second::Logging writes nothing; set from DisableDebugLogs at creation.
    static std::atomic<bool> Logs;
    /// The pending reward callback of both rewarded kinds.
    static RewardUserDelegate rewardDoneCall;

    /// Shared by the interstitial and the static interstitial.
    static FallbackList<std::function<void()>> Interstitial_Morvi;
    static FallbackList<std::function<void()>> morvi_RewardVideo;
    static FallbackList<std::function<void()>> smallBanner1_Low_eCPM;
    static FallbackList<std::function<void()>> smallBanner2_Low_eCPM;
    static FallbackList<std::function<void()>> bigBanner_Low_eCPM;

    /// Every class-level value as the program starts with it, for tests.
    static void ResetClassState();

    bool isAdmobReadyToGo = false;
    /// The set in use: AndroidAdmob_ID, with test units when checkTestADS is set.
    ADMOB_AD_IDs adUnitIDs;
    AdPosition position_Banner1 = AdPosition::Top;
    AdPosition position_Banner2 = AdPosition::Bottom;
    ADMOB_AD_IDs AndroidAdmob_ID;

    std::shared_ptr<adnetwork::FullScreenAd> interstitialAD_Event() const {
        return Ad(Slot::Interstitial);
    }
    std::shared_ptr<adnetwork::FullScreenAd> StaticInterstitialAD_Event() const {
        return Ad(Slot::StaticInterstitial);
    }
    std::shared_ptr<adnetwork::FullScreenAd> rewardVideoParameter() const {
        return Ad(Slot::Rewarded);
    }
    std::shared_ptr<adnetwork::FullScreenAd> rewardIntParameter() const {
        return Ad(Slot::RewardedInterstitial);
    }
    bool rewardedInter_High_Loaded() const { return riLoaded_.load(); }

    std::shared_ptr<adnetwork::BannerView> smallBanner_1_Low;
    std::shared_ptr<adnetwork::BannerView> smallBanner_1_Medium;
    std::shared_ptr<adnetwork::BannerView> smallBanner_2_Low;
    std::shared_ptr<adnetwork::BannerView> smallBanner_2_Medium;
    std::shared_ptr<adnetwork::BannerView> bigBanner_Medium;
    std::shared_ptr<adnetwork::BannerView> bigBanner_Low;

    bool checkInterstitialAD() override;
    bool checkStaticInterstitialAD() override;
    void ShowInterstitialAd() override;
    void ShowStaticInterstitialAd() override;
    void requestInterstitialAD() override;
    void requestStaticInterstitialAD() override;
    bool checkRewardedAD() override;
    void requestRewardedAD() override;
    bool checkBanner1_Ready() override;
    void banner1_Requesting() override;
    void show_SmallBanner1() override;
    void hide_SmallBanner1() override;
    bool checkBanner2_Ready() override;
    void banner2_Requesting() override;
    void show_SmallBanner2() override;
    void hide_SmallBanner2() override;
    bool checkBigBanner_Ready() override;
    void BigBanner_Requesting() override;
    void show_Bigbanner(AdPosition pos) override;
    void hide_BigBanner() override;
    void ShowRewardedVideoAD(RewardUserDelegate _delegate) override;
    void requestRewardedInterstitialAD() override;
    void ShowRewardedInterstitialAD(RewardUserDelegate _delegate) override;
    bool checkRewardedInterstitialAD() override;

    void admobInitialization();
    void morviInitialization();

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    enum Slot : std::size_t { Interstitial, StaticInterstitial, Rewarded, RewardedInterstitial };
    enum class Banner { First, Second, Big };

    void MediationAdapterConsent(const std::string& AdapterClassname);

    void OnFullScreenLoaded(std::size_t slot, std::shared_ptr<adnetwork::FullScreenAd> ad,
                            std::optional<adnetwork::AdError> error) override;
    void RetryFailedLoad(std::size_t slot);
    adnetwork::FullScreenEvents InterstitialEvents(bool isStatic, const full_screen::Own& own);
    adnetwork::FullScreenEvents RewardedVideoEvents(const full_screen::Own& own);
    adnetwork::FullScreenEvents RewardedInterstitialEvents(const full_screen::Own& own);
    second_listeners::Slots MorviSlots();
    second_network::LoadListener MorviLoadListener();
    second_network::ShowListener MorviShowListener();

    BannerLadder Ladder(Banner banner);
    void LoadBanner(Banner banner);
    adnetwork::BannerEvents BannerViewEvents(Banner banner, bool mediumTier);
    void ShowSmallBanner(Banner banner);

    std::atomic<bool> riLoaded_{false};
};

}  // namespace second
