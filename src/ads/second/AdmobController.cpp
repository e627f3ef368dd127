#include "ads/second/AdmobController.h"

#include <fmt/format.h>

#include <utility>

#include "ads/second/BrivexLogger.h"
#include "ads/second/Logging.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/storage/Log.h"

namespace second {

std::atomic<bool> AdmobController::isBanner1_Loaded{false};
std::atomic<bool> AdmobController::isBanner2_Loaded{false};
std::atomic<bool> AdmobController::isBigBanner_Loaded{false};
std::atomic<bool> AdmobController::Interstitial_HighEcpm{true};
std::atomic<bool> AdmobController::StaticInterstitial_HighEcpm{true};
std::atomic<bool> AdmobController::MorviAds{false};
std::atomic<bool> AdmobController::RewardVideo_High{true};
std::atomic<bool> AdmobController::MorviRewardedVideo{false};
std::atomic<bool> AdmobController::firstBanner_Medium_eCPM{true};
std::atomic<bool> AdmobController::firstBanner_Low_eCPM{false};
std::atomic<bool> AdmobController::secondBanner_Medium_eCPM{true};
std::atomic<bool> AdmobController::secondBanner_Low_eCPM{false};
std::atomic<bool> AdmobController::checkbigBanner_Medium_eCPM{true};
std::atomic<bool> AdmobController::check_bigBanner_Low_eCPM{false};
std::atomic<bool> AdmobController::Logs{false};
Brivex::RewardUserDelegate AdmobController::rewardDoneCall;
FallbackList<std::function<void()>> AdmobController::Interstitial_Morvi;
FallbackList<std::function<void()>> AdmobController::morvi_RewardVideo;
FallbackList<std::function<void()>> AdmobController::smallBanner1_Low_eCPM;
FallbackList<std::function<void()>> AdmobController::smallBanner2_Low_eCPM;
FallbackList<std::function<void()>> AdmobController::bigBanner_Low_eCPM;

namespace {

using adnetwork::AdKind;
using B = Brivex_Events;

constexpr std::string_view kSpinWheelKey = "SpinWheel";
constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardedVideo = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";
constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";

void Send(Brivex_Events event) {
    BrivexLogger::LogSender(event);
}

void Event(std::string_view name) {
    BrivexLogger::LogGAEvent(name);
}

void SelectInterstitial(bool primary) {
    AdmobController::Interstitial_HighEcpm = primary;
    AdmobController::MorviAds = !primary;
}

void SelectStaticInterstitial(bool primary) {
    AdmobController::StaticInterstitial_HighEcpm = primary;
    AdmobController::MorviAds = !primary;
}

void SelectRewardedVideo(bool primary) {
    AdmobController::RewardVideo_High = primary;
    AdmobController::MorviRewardedVideo = !primary;
}

// A copy runs: the reward may start another rewarded request, which replaces the callback.
void PayReward() {
    if (Brivex::RewardUserDelegate reward = AdmobController::rewardDoneCall) {
        reward();
    }
}

}  // namespace

void AdmobController::ResetClassState() {
    for (auto* status : {&rAdStatus, &riAdStatus, &iAdStatus, &SiAdStatus, &smallBannerStatus,
                         &small2ndBannerStatus, &mediumBannerStatus}) {
        *status = AdsLoadingStatus::NotLoaded;
    }
    for (auto* flag :
         {&isBanner1_Loaded, &isBanner2_Loaded, &isBigBanner_Loaded, &MorviAds, &MorviRewardedVideo,
          &firstBanner_Low_eCPM, &secondBanner_Low_eCPM, &check_bigBanner_Low_eCPM, &Logs}) {
        *flag = false;
    }
    for (auto* flag :
         {&Interstitial_HighEcpm, &StaticInterstitial_HighEcpm, &RewardVideo_High,
          &firstBanner_Medium_eCPM, &secondBanner_Medium_eCPM, &checkbigBanner_Medium_eCPM}) {
        *flag = true;
    }
    for (auto* list : {&Interstitial_Morvi, &morvi_RewardVideo, &smallBanner1_Low_eCPM,
                       &smallBanner2_Low_eCPM, &bigBanner_Low_eCPM}) {
        list->Clear();
    }
    rewardDoneCall = nullptr;
}

// ---- start-up

void AdmobController::OnCreated() {
    Object().KeepAcrossLoads();
    GetEngine().GetDevice().SetScreenSleepTimeout(engine::Device::kNeverSleep);
    Logs = DisableDebugLogs;
    GetEngine().Prefs().SetInt(kSpinWheelKey, 0);
    if (checkTestADS) {
        AndroidAdmob_ID.Interstitial = kTestInterstitial;
        AndroidAdmob_ID.RewardedVideo = kTestRewardedVideo;
        AndroidAdmob_ID.RewardedInterstitial = kTestRewardedInterstitial;
        for (std::string* banner :
             {&AndroidAdmob_ID.smallBanner1_Medium, &AndroidAdmob_ID.smallBanner2_Medium,
              &AndroidAdmob_ID.bigBanner_Medium, &AndroidAdmob_ID.smallBanner1_Low,
              &AndroidAdmob_ID.smallBanner2_Low, &AndroidAdmob_ID.bigBanner_Low}) {
            *banner = kTestBanner;
        }
        AndroidAdmob_ID.GameID = kTestGameId;
    }
    adUnitIDs = AndroidAdmob_ID;
    // Both networks start ticking now, not from inside a later frame's hooks.
    executor_ = &Network().Executor();
    Second();
}

void AdmobController::OnStarted() {
    admobInitialization();
    morviInitialization();
}

void AdmobController::OnRemoved() {
    guard_.Close();
}

adnetwork::AdNetwork& AdmobController::Network() const {
    return GetEngine().Module<adnetwork::AdNetwork>();
}

second_network::SecondNetwork& AdmobController::Second() const {
    return GetEngine().Module<second_network::SecondNetwork>();
}

void AdmobController::OnMainThread(std::function<void()> action) {
    executor_->Post(guard_.Wrap(std::move(action)));
}

std::function<void()> AdmobController::Request(void (AdmobController::*operation)()) {
    return [self = engine::Handle<AdmobController>(*this), operation] {
        if (AdmobController* facade = self.Get()) {
            (facade->*operation)();
        }
    };
}

void AdmobController::admobInitialization() {
    Send(B::Initializing);
    Network().Initialize(guard_.Wrap([this](const std::vector<adnetwork::AdapterStatus>& adapters) {
        for (const adnetwork::AdapterStatus& adapter : adapters) {
            if (adapter.state == adnetwork::AdapterState::Ready) {
                OnMainThread([this, name = adapter.className] {
                    Send(B::Initialized);
                    MediationAdapterConsent(name);
                });
            } else {
                Logging::Log("Brivex-Adapter: " + adapter.description +
                             " not ready.Name=" + adapter.className);
            }
        }
    }));
}

// Two independent tests: a name holding both words runs the start-up loads twice.
void AdmobController::MediationAdapterConsent(const std::string& AdapterClassname) {
    for (const char* name : {"ExampleClass", "MobileAds"}) {
        if (AdapterClassname.find(name) == std::string::npos) {
            continue;
        }
        isAdmobReadyToGo = true;
        banner1_Requesting();
        banner2_Requesting();
        BigBanner_Requesting();
        requestInterstitialAD();
        requestStaticInterstitialAD();
        requestRewardedInterstitialAD();
        requestRewardedAD();
    }
}

void AdmobController::morviInitialization() {
    second_network::StartListener listener;
    listener.started = guard_.Wrap([] { Event("Brivex-Morvi_Ads_initialization_complete"); });
    listener.failed = guard_.Wrap([](second_network::StartError error, const std::string& message) {
        engine::Log::Info("Brivex-Morvi Ads Initialization Failed: " +
                          std::string(second_network::Name(error)) + " - " + message);
    });
    Second().Initialize(adUnitIDs.GameID, checkTestADS, std::move(listener));
}

// ---- shared by the full-screen slots

bool AdmobController::Reachable() const {
    return GetEngine().GetDevice().IsNetworkReachable();
}

bool AdmobController::CanLoadFullScreen(bool ready,
                                        const std::atomic<AdsLoadingStatus>& status) const {
    return isAdmobReadyToGo && !ready && status != AdsLoadingStatus::Loading && Reachable();
}

std::shared_ptr<adnetwork::FullScreenAd> AdmobController::interstitialAD_Event() const {
    std::lock_guard lock(adsMutex_);
    return ads_[static_cast<int>(Slot::Interstitial)];
}

std::shared_ptr<adnetwork::FullScreenAd> AdmobController::StaticInterstitialAD_Event() const {
    std::lock_guard lock(adsMutex_);
    return ads_[static_cast<int>(Slot::StaticInterstitial)];
}

std::shared_ptr<adnetwork::FullScreenAd> AdmobController::rewardVideoParameter() const {
    std::lock_guard lock(adsMutex_);
    return ads_[static_cast<int>(Slot::Rewarded)];
}

std::shared_ptr<adnetwork::FullScreenAd> AdmobController::rewardIntParameter() const {
    std::lock_guard lock(adsMutex_);
    return ads_[static_cast<int>(Slot::RewardedInterstitial)];
}

// Runs where the network delivers the completion: it logs, stores and subscribes there.
void AdmobController::OnFullScreenLoaded(Slot slot, std::shared_ptr<adnetwork::FullScreenAd> ad,
                                         std::optional<adnetwork::AdError> error) {
    struct Texts {
        std::string_view failed, empty, loaded;
    };
    static constexpr Texts kTexts[] = {
        {"Brivex-Interstitial ad failed to load an ad with error : ",
         "Brivex-Unexpected error: Interstitial load event fired with null ad and null error.",
         "Brivex-Interstitial ad loaded with response : "},
        {"Brivex-Static Interstitial ad failed to load an ad with error : ",
         "Brivex-Unexpected error: Interstitial load event fired with null ad and null error.",
         "Brivex-Static Interstitial ad loaded with response : "},
        {"Brivex-Rewarded ad failed to load an ad with error : ",
         "Brivex-Unexpected error: Rewarded load event fired with null ad and null error.",
         "Brivex-Rewarded ad loaded with response : "},
        {{}, {}, "Rewarded interstitial ad loaded with response : "},
    };
    const Texts& texts = kTexts[static_cast<int>(slot)];
    if (error || ad == nullptr) {
        if (slot != Slot::RewardedInterstitial) {
            engine::Log::Error(error ? std::string(texts.failed) + error->message
                                     : std::string(texts.empty));
        }
        OnMainThread([this, slot] { RetryLater(slot); });
        return;
    }
    const std::string loaded = std::string(texts.loaded) + ad->ResponseDescription();
    slot == Slot::Interstitial || slot == Slot::StaticInterstitial ? engine::Log::Info(loaded)
                                                                   : Logging::Log(loaded);
    loadRetries_[static_cast<int>(slot)].Succeeded();
    {
        std::lock_guard lock(adsMutex_);
        ads_[static_cast<int>(slot)] = ad;
    }
    switch (slot) {
        case Slot::Interstitial:
            ad->Subscribe(InterstitialEvents(false));
            OnMainThread([this] { requestInterstitialAD(); });
            break;
        case Slot::StaticInterstitial:
            ad->Subscribe(InterstitialEvents(true));
            break;
        case Slot::Rewarded:
            ad->Subscribe(RewardedVideoEvents());
            break;
        case Slot::RewardedInterstitial:
            riLoaded_ = true;
            ad->Subscribe(RewardedInterstitialEvents());
            break;
    }
}

// A failed load must not leave the slot Loading for good: it becomes loadable again and is
// tried again with a growing delay while the primary network serves it.
void AdmobController::RetryLater(Slot slot) {
    struct Retry {
        std::atomic<AdsLoadingStatus>& status;
        FallbackList<std::function<void()>>* list;
        void (AdmobController::*load)();
        const std::atomic<bool>* primarySelected;
    };
    const Retry retries[] = {
        {iAdStatus, &Interstitial_Morvi, &AdmobController::requestInterstitialAD,
         &Interstitial_HighEcpm},
        {SiAdStatus, &Interstitial_Morvi, &AdmobController::requestStaticInterstitialAD,
         &StaticInterstitial_HighEcpm},
        {rAdStatus, &morvi_RewardVideo, &AdmobController::requestRewardedAD, &RewardVideo_High},
        {riAdStatus, nullptr, &AdmobController::requestRewardedInterstitialAD, nullptr},
    };
    const Retry& retry = retries[static_cast<int>(slot)];
    retry.status = AdsLoadingStatus::NotLoaded;
    if (retry.list != nullptr) {
        retry.list->Disarm();
    }
    if (const std::optional<double> delay = loadRetries_[static_cast<int>(slot)].NextDelay()) {
        CallAfter(*delay, [this, load = retry.load, primary = retry.primarySelected] {
            if (primary == nullptr || primary->load()) {
                (this->*load)();
            }
        });
    }
}

// ---- interstitial and static interstitial

bool AdmobController::checkInterstitialAD() {
    auto ad = interstitialAD_Event();
    return ad != nullptr && ad->CanShow();
}

bool AdmobController::checkStaticInterstitialAD() {
    auto ad = StaticInterstitialAD_Event();
    return ad != nullptr && ad->CanShow();
}

void AdmobController::requestInterstitialAD() {
    if (!CanLoadFullScreen(checkInterstitialAD(), iAdStatus)) {
        return;
    }
    if (Interstitial_HighEcpm) {
        Interstitial_Morvi.Arm(Request(&AdmobController::requestInterstitialAD));
        Send(B::LoadInterstitial_High_Ecpm);
        iAdStatus = AdsLoadingStatus::Loading;
        Network().Load(AdKind::Interstitial, adUnitIDs.Interstitial,
                       guard_.Wrap([this](auto ad, auto error) {
                           OnFullScreenLoaded(Slot::Interstitial, std::move(ad), std::move(error));
                       }));
    } else if (MorviAds) {
        Event("Load_Morvi_Int");
        Second().Load(adUnitIDs.Morvi_Interstitial_ID, MorviLoadListener());
    }
}

void AdmobController::requestStaticInterstitialAD() {
    if (!CanLoadFullScreen(checkStaticInterstitialAD(), SiAdStatus)) {
        return;
    }
    if (StaticInterstitial_HighEcpm) {
        Interstitial_Morvi.Arm(Request(&AdmobController::requestStaticInterstitialAD));
        Event("LoadStaticInterstitial_High_Ecpm");
        SiAdStatus = AdsLoadingStatus::Loading;
        Network().Load(AdKind::Interstitial, adUnitIDs.StaticInterstitial,
                       guard_.Wrap([this](auto ad, auto error) {
                           OnFullScreenLoaded(Slot::StaticInterstitial, std::move(ad),
                                              std::move(error));
                       }));
    } else if (MorviAds) {
        Event("Brivex-Load_Morvi_Int");
        Second().Load(adUnitIDs.Morvi_Interstitial_ID, MorviLoadListener());
    }
}

void AdmobController::ShowInterstitialAd() {
    if (!isAdmobReadyToGo) {
        return;
    }
    if (Interstitial_HighEcpm) {
        if (auto ad = interstitialAD_Event(); ad != nullptr && ad->CanShow()) {
            Send(B::Interstitial_WillDisplay_High_Ecpm);
            ad->Show();
        }
    } else if (MorviAds) {
        Event("Brivex-Load_Morvi_Int");
        Second().Show(adUnitIDs.Morvi_Interstitial_ID, MorviShowListener());
    }
}

void AdmobController::ShowStaticInterstitialAd() {
    if (!isAdmobReadyToGo) {
        return;
    }
    if (StaticInterstitial_HighEcpm) {
        if (auto ad = StaticInterstitialAD_Event(); ad != nullptr && ad->CanShow()) {
            Event("Static_Interstitial_WillDisplay_High_Ecpm");
            ad->Show();
        }
    } else if (MorviAds) {
        Event("Brivex-Load_Morvi_Int");
        Second().Show(adUnitIDs.Morvi_Interstitial_ID, MorviShowListener());
    }
}

// Both interstitials: the same steps on their own status, flag, ad and events.
adnetwork::FullScreenEvents AdmobController::InterstitialEvents(bool isStatic) {
    struct Steps {
        std::atomic<AdsLoadingStatus>& status;
        std::atomic<bool>& primary;
        void (*select)(bool);
        void (AdmobController::*request)();
        std::function<void()> loaded, displayed, closed, noInventory;
    };
    auto steps = [isStatic]() -> Steps {
        if (isStatic) {
            return {SiAdStatus,
                    StaticInterstitial_HighEcpm,
                    &SelectStaticInterstitial,
                    &AdmobController::requestStaticInterstitialAD,
                    [] { Event("Static_Interstitial_Loaded_High_Ecpm"); },
                    [] { Event("Static_Interstitial_Displayed_High_Ecpm"); },
                    [] { Event("Static_Interstitial_Closed_High_Ecpm"); },
                    [] { Event("Static_Interstitial_NoInventory_High_Ecpm"); }};
        }
        return {iAdStatus,
                Interstitial_HighEcpm,
                &SelectInterstitial,
                &AdmobController::requestInterstitialAD,
                [] { Send(B::Interstitial_Loaded_High_Ecpm); },
                [] { Send(B::Interstitial_Displayed_High_Ecpm); },
                [] { Send(B::Interstitial_Closed_High_Ecpm); },
                [] { Send(B::Interstitial_NoInventory_High_Ecpm); }};
    };
    adnetwork::FullScreenEvents events;
    events.impressionRecorded = guard_.Wrap([this, steps] {
        OnMainThread([s = steps()] {
            if (s.primary) {
                s.status = AdsLoadingStatus::Loaded;
                s.loaded();
                Interstitial_Morvi.Disarm();
                s.select(true);
            }
        });
    });
    events.opened = guard_.Wrap([this, steps] {
        OnMainThread([s = steps()] {
            s.status = AdsLoadingStatus::NotLoaded;
            if (s.primary) {
                s.displayed();
                Interstitial_Morvi.Disarm();
            }
        });
    });
    events.closed = guard_.Wrap([this, steps, isStatic] {
        const Steps s = steps();
        if (isStatic) {
            OnMainThread([this, request = s.request] { (this->*request)(); });
        }
        OnMainThread([this, s, isStatic] {
            s.closed();
            s.status = AdsLoadingStatus::NotLoaded;
            if (s.primary) {
                if (auto ad = isStatic ? StaticInterstitialAD_Event() : interstitialAD_Event()) {
                    ad->Destroy();
                }
                Interstitial_Morvi.Disarm();
                s.select(true);
            }
            (this->*s.request)();
        });
    });
    events.failedToOpen = guard_.Wrap([this, steps, isStatic](const adnetwork::AdError& error) {
        if (!isStatic) {
            Event("Interstitial ad failed to open full screen content with error : " +
                  error.message);
        }
        OnMainThread([this, s = steps()] {
            if (s.primary) {
                s.status = AdsLoadingStatus::NoInventory;
                s.noInventory();
                s.select(false);
                Interstitial_Morvi.Fire();
                (this->*s.request)();
            }
        });
    });
    return events;
}

// ---- rewarded video

bool AdmobController::checkRewardedAD() {
    auto ad = rewardVideoParameter();
    return ad != nullptr && ad->CanShow();
}

void AdmobController::requestRewardedAD() {
    if (!CanLoadFullScreen(checkRewardedAD(), rAdStatus)) {
        return;
    }
    if (RewardVideo_High) {
        morvi_RewardVideo.Arm(Request(&AdmobController::requestRewardedAD));
        Send(B::LoadRewardedVideo_High_Ecpm);
        rAdStatus = AdsLoadingStatus::Loading;
        Network().Load(AdKind::Rewarded, adUnitIDs.RewardedVideo,
                       guard_.Wrap([this](auto ad, auto error) {
                           OnFullScreenLoaded(Slot::Rewarded, std::move(ad), std::move(error));
                       }));
    } else if (MorviRewardedVideo) {
        Second().Load(adUnitIDs.Morvi_RewardedVideo);
    }
}

void AdmobController::ShowRewardedVideoAD(RewardUserDelegate _delegate) {
    if (RewardVideo_High) {
        rewardDoneCall = std::move(_delegate);
        Send(B::ShowRewardedVideo_High_Ecpm);
        if (auto ad = rewardVideoParameter(); ad != nullptr && ad->CanShow()) {
            Send(B::RewardedVideo_WillDisplay_High_Ecpm);
            ad->Show(guard_.Wrap([](const adnetwork::Reward& reward) {
                engine::Log::Info(fmt::format("Brivex-Rewarded ad granted a reward: {0} {1}",
                                              reward.amount, reward.type));
            }));
        }
    } else if (MorviRewardedVideo) {
        rewardDoneCall = std::move(_delegate);
        Second().Show(adUnitIDs.Morvi_RewardedVideo, MorviShowListener());
    }
}

// The video pays once, at its close; the revenue notification only reports.
adnetwork::FullScreenEvents AdmobController::RewardedVideoEvents() {
    adnetwork::FullScreenEvents events;
    events.paid = guard_.Wrap([this](const adnetwork::AdValue&) {
        OnMainThread([] {
            if (RewardVideo_High) {
                morvi_RewardVideo.Disarm();
                Logging::Log("Brivex-give reward to user after watching rAd_H_Ecpm");
                Send(B::RewardedAdReward_H_ECPM);
            }
        });
    });
    events.impressionRecorded = guard_.Wrap([this] {
        Logging::Log("Rewarded ad recorded an impression.");
        OnMainThread([] {
            if (RewardVideo_High) {
                morvi_RewardVideo.Disarm();
                rAdStatus = AdsLoadingStatus::Loaded;
                MorviRewardedVideo = false;
                Send(B::RewardedVideo_Loaded_High_Ecpm);
            }
        });
    });
    events.clicked = guard_.Wrap([] { Logging::Log("Rewarded ad was clicked."); });
    events.opened = guard_.Wrap([this] {
        Logging::Log("Rewarded ad full screen content opened.");
        OnMainThread([] {
            if (RewardVideo_High) {
                morvi_RewardVideo.Disarm();
                rAdStatus = AdsLoadingStatus::NotLoaded;
                Send(B::RewardedVideo_Displayed_High_Ecpm);
            }
        });
    });
    events.closed = guard_.Wrap([this] {
        Logging::Log("Rewarded ad full screen content closed.");
        OnMainThread([this] {
            if (RewardVideo_High) {
                morvi_RewardVideo.Disarm();
                rAdStatus = AdsLoadingStatus::NotLoaded;
                PayReward();
                requestRewardedAD();
                Logging::Log("Brivex- Admob:rad:Closed_H_Ecpm");
                Send(B::RewardedVideo_Closed_High_Ecpm);
            }
        });
    });
    events.failedToOpen = guard_.Wrap([this](const adnetwork::AdError& error) {
        Logging::Log("Rewarded ad failed to open full screen content with error : " +
                     error.message);
        OnMainThread([] {
            if (RewardVideo_High) {
                rAdStatus = AdsLoadingStatus::NoInventory;
                Send(B::RewardedVideo_NoInventory_High_Ecpm);
                SelectRewardedVideo(false);
                morvi_RewardVideo.Fire();
            }
        });
    });
    return events;
}

// ---- rewarded interstitial

bool AdmobController::checkRewardedInterstitialAD() {
    return rewardIntParameter() != nullptr && riLoaded_;
}

void AdmobController::requestRewardedInterstitialAD() {
    if (!CanLoadFullScreen(checkRewardedInterstitialAD(), riAdStatus)) {
        return;
    }
    riAdStatus = AdsLoadingStatus::Loading;
    Network().Load(AdKind::RewardedInterstitial, adUnitIDs.RewardedInterstitial,
                   guard_.Wrap([this](auto ad, auto error) {
                       OnFullScreenLoaded(Slot::RewardedInterstitial, std::move(ad),
                                          std::move(error));
                   }));
    Send(B::LoadRewardedInterstitialAd_H_ECPM);
}

// This facade never shows its rewarded interstitial: the request is only recorded.
void AdmobController::ShowRewardedInterstitialAD(RewardUserDelegate _delegate) {
    rewardDoneCall = std::move(_delegate);
    Send(B::ShowRewardedInterstitialAd_H_ECPM);
}

adnetwork::FullScreenEvents AdmobController::RewardedInterstitialEvents() {
    adnetwork::FullScreenEvents events;
    events.paid = guard_.Wrap([this](const adnetwork::AdValue&) {
        OnMainThread([] {
            Logging::Log("Brivex-give reward to user after watching riAd_H_Ecpm");
            Send(B::RewardedInterstitialAdReward_H_ECPM);
        });
    });
    events.impressionRecorded =
        guard_.Wrap([] { Logging::Log("Rewarded interstitial ad recorded an impression."); });
    events.clicked = guard_.Wrap([] { Logging::Log("Rewarded interstitial ad was clicked."); });
    events.opened = guard_.Wrap([this] {
        Logging::Log("Rewarded interstitial ad has presented.");
        OnMainThread([] {
            riAdStatus = AdsLoadingStatus::NotLoaded;
            Send(B::RewardedInterstitialAdDisplayed_H_ECPM);
        });
    });
    events.closed = guard_.Wrap([this] {
        Logging::Log("Rewarded interstitial ad has dismissed presentation.");
        OnMainThread([this] {
            riLoaded_ = false;
            riAdStatus = AdsLoadingStatus::NotLoaded;
            PayReward();
            requestRewardedInterstitialAD();
            Send(B::RewardedInterstitialAdClosed_H_ECPM);
        });
    });
    events.failedToOpen = guard_.Wrap([this](const adnetwork::AdError&) {
        OnMainThread([] {
            riAdStatus = AdsLoadingStatus::NotLoaded;
            Logging::Log("Brivex-Admob:riad:FailedToShow:HCPM");
        });
    });
    return events;
}

// ---- second network: no log lines; everything runs on the main thread

second_network::LoadListener AdmobController::MorviLoadListener() {
    second_network::LoadListener listener;
    listener.loaded = guard_.Wrap([this](const std::string& id) {
        OnMainThread([this, id] {
            if (id == adUnitIDs.Morvi_Interstitial_ID) {
                iAdStatus = AdsLoadingStatus::Loaded;
                SelectInterstitial(false);
                loadRetries_[static_cast<int>(Slot::Interstitial)].Succeeded();
            } else if (id == adUnitIDs.Morvi_RewardedVideo) {
                rAdStatus = AdsLoadingStatus::Loaded;
                SelectRewardedVideo(false);
            }
        });
    });
    // A failed load reports NoInventory (not Loaded). The interstitial asks again, with
    // the growing delay of a failed load rather than at once and for ever.
    listener.failedToLoad =
        guard_.Wrap([this](const std::string& id, second_network::LoadError, const std::string&) {
            OnMainThread([this, id] {
                if (id == adUnitIDs.Morvi_Interstitial_ID) {
                    iAdStatus = AdsLoadingStatus::NoInventory;
                    SelectInterstitial(false);
                    auto& retry = loadRetries_[static_cast<int>(Slot::Interstitial)];
                    if (const std::optional<double> delay = retry.NextDelay()) {
                        CallAfter(*delay, [this] { requestInterstitialAD(); });
                    }
                } else if (id == adUnitIDs.Morvi_RewardedVideo) {
                    rAdStatus = AdsLoadingStatus::NoInventory;
                    SelectRewardedVideo(false);
                }
            });
        });
    return listener;
}

second_network::ShowListener AdmobController::MorviShowListener() {
    second_network::ShowListener listener;
    listener.showFailed =
        guard_.Wrap([this](const std::string& id, second_network::ShowError, const std::string&) {
            OnMainThread([this, id] {
                if (id == adUnitIDs.Morvi_Interstitial_ID) {
                    iAdStatus = AdsLoadingStatus::Loaded;
                    SelectInterstitial(true);
                } else if (id == adUnitIDs.Morvi_RewardedVideo) {
                    rAdStatus = AdsLoadingStatus::Loaded;
                    SelectRewardedVideo(true);
                }
            });
        });
    listener.showCompleted =
        guard_.Wrap([this](const std::string& id, second_network::CompletionState state) {
            OnMainThread([this, id, state] {
                if (id == adUnitIDs.Morvi_Interstitial_ID) {
                    iAdStatus = AdsLoadingStatus::NotLoaded;
                    SelectInterstitial(true);
                } else if (id == adUnitIDs.Morvi_RewardedVideo &&
                           state == second_network::CompletionState::Completed) {
                    SelectRewardedVideo(true);
                    PayReward();
                    Second().Load(adUnitIDs.Morvi_RewardedVideo, MorviLoadListener());
                }
            });
        });
    return listener;
}

}  // namespace second
