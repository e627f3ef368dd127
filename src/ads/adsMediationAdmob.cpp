#include "ads/adsMediationAdmob.h"

#include <fmt/format.h>

#include <utility>

#include "analytics/Admob_LogHelper.h"
#include "analytics/Logging.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/storage/Log.h"

std::atomic<bool> adsMediationAdmob::Logs{false};
std::atomic<bool> adsMediationAdmob::isSmallBannerLoadedFirst{false};
std::atomic<bool> adsMediationAdmob::isSmallBannerLoadedSecond{false};
std::atomic<bool> adsMediationAdmob::isMediumBannerLoaded{false};
std::atomic<bool> adsMediationAdmob::Interstitial_HighEcpm{true};
std::atomic<bool> adsMediationAdmob::MorviAds{false};
std::atomic<bool> adsMediationAdmob::FirstBanner_Medium_Ecpm{true};
std::atomic<bool> adsMediationAdmob::FirstBanner_Low_Ecpm{false};
std::atomic<bool> adsMediationAdmob::SecondBanner_Medium_Ecpm{true};
std::atomic<bool> adsMediationAdmob::SecondBanner_Low_Ecpm{false};
std::atomic<bool> adsMediationAdmob::MediumBanner_Medium_Ecpm{true};
std::atomic<bool> adsMediationAdmob::MediumBanner_Low_Ecpm{false};
std::atomic<bool> adsMediationAdmob::RewardVideo_High_Ecpm{true};
std::atomic<bool> adsMediationAdmob::MorviRewarded{false};
FallbackList<InterstitialMorvi> adsMediationAdmob::Int_Morvi;
FallbackList<RewardVideoMorvi> adsMediationAdmob::RewardVideo_Morvi;
FallbackList<SmallFirstBannerLow> adsMediationAdmob::First_Small_Banner_Low_Ecpm;
FallbackList<SmallBannr2ndLowEcmp> adsMediationAdmob::Second_Small_banner_Low_Ecpm;
FallbackList<MediumBannerLowECPM> adsMediationAdmob::MediumbannerLowEcpm;

namespace {

using adnetwork::AdKind;
using E = AdmobEvents;

void Send(AdmobEvents event) {
    Admob_LogHelper::LogSender(event);
}

void Event(std::string_view name) {
    Admob_LogHelper::LogGAEvent(name);
}

void SelectInterstitial(bool primary) {
    adsMediationAdmob::Interstitial_HighEcpm = primary;
    adsMediationAdmob::MorviAds = !primary;
}

void SelectRewardedVideo(bool primary) {
    adsMediationAdmob::RewardVideo_High_Ecpm = primary;
    adsMediationAdmob::MorviRewarded = !primary;
}

}  // namespace

void adsMediationAdmob::ResetClassState() {
    for (auto* status : {&rAdStatus, &riAdStatus, &iAdStatus, &smallBannerStatus,
                         &small2ndBannerStatus, &mediumBannerStatus}) {
        *status = AdsLoadingStatus::NotLoaded;
    }
    for (auto* flag : {&Logs, &isSmallBannerLoadedFirst, &isSmallBannerLoadedSecond,
                       &isMediumBannerLoaded, &MorviAds, &FirstBanner_Low_Ecpm,
                       &SecondBanner_Low_Ecpm, &MediumBanner_Low_Ecpm, &MorviRewarded}) {
        *flag = false;
    }
    for (auto* flag : {&Interstitial_HighEcpm, &FirstBanner_Medium_Ecpm, &SecondBanner_Medium_Ecpm,
                       &MediumBanner_Medium_Ecpm, &RewardVideo_High_Ecpm}) {
        *flag = true;
    }
    for (auto* list : {&Int_Morvi, &RewardVideo_Morvi, &First_Small_Banner_Low_Ecpm,
                       &Second_Small_banner_Low_Ecpm, &MediumbannerLowEcpm}) {
        list->Clear();
    }
    NotifyReward = nullptr;
}

// ---- start-up

void adsMediationAdmob::OnCreated() {
    GetEngine().GetDevice().SetScreenSleepTimeout(engine::Device::kNeverSleep);
    Object().KeepAcrossLoads();
    Logs = DisableDebugLogs;
    ADMOB_ID = EnableTestModeAds ? TestAdmob_ID : AndroidAdmob_ID;
    // Both networks start ticking now, not from inside a later frame's hooks.
    executor_ = &Network().Executor();
    Second();
}

void adsMediationAdmob::OnStarted() {
    InitAdmob();
    InitializeAds();
}

// Network threads may be inside a callback of this facade: Close waits for it to end.
void adsMediationAdmob::OnRemoved() {
    guard_.Close();
}

adnetwork::AdNetwork& adsMediationAdmob::Network() const {
    return GetEngine().Module<adnetwork::AdNetwork>();
}

second_network::SecondNetwork& adsMediationAdmob::Second() const {
    return GetEngine().Module<second_network::SecondNetwork>();
}

void adsMediationAdmob::OnMainThread(std::function<void()> action) {
    executor_->Post(guard_.Wrap(std::move(action)));
}

std::function<void()> adsMediationAdmob::Request(void (adsMediationAdmob::*operation)()) {
    return [self = engine::Handle<adsMediationAdmob>(*this), operation] {
        if (adsMediationAdmob* facade = self.Get()) {
            (facade->*operation)();
        }
    };
}

// Each ready adapter is handled on the main thread like every other notification, so that
// the facade's banner views and lists are only ever touched there.
void adsMediationAdmob::InitAdmob() {
    Send(E::Initializing);
    Network().Initialize(guard_.Wrap([this](const std::vector<adnetwork::AdapterStatus>& adapters) {
        for (const adnetwork::AdapterStatus& adapter : adapters) {
            if (adapter.state == adnetwork::AdapterState::Ready) {
                OnMainThread([this, name = adapter.className] {
                    Send(E::Initialized);
                    MediationAdapterConsent(name);
                });
            }
        }
    }));
}

// Two independent tests: a name holding both words runs the start-up loads twice.
void adsMediationAdmob::MediationAdapterConsent(const std::string& AdapterClassname) {
    for (const char* name : {"ExampleClass", "MobileAds"}) {
        if (AdapterClassname.find(name) == std::string::npos) {
            continue;
        }
        isAdmobInitialized = true;
        Load_SmallBanner1();
        Load_SmallBanner2();
        LoadMediumBanner();
        LoadRewardedInterstitial();
        LoadRewardedVideo();
    }
}

void adsMediationAdmob::InitializeAds() {
    second_network::StartListener listener;
    listener.started = guard_.Wrap([this] { OnInitializationComplete(); });
    listener.failed =
        guard_.Wrap([this](second_network::StartError error, const std::string& message) {
            OnInitializationFailed(error, message);
        });
    Second().Initialize(ADMOB_ID.MorviId, EnableTestModeAds, std::move(listener));
}

void adsMediationAdmob::OnInitializationComplete() {
    Event("morvi_advertisement_initialized_done");
}

void adsMediationAdmob::OnInitializationFailed(second_network::StartError error,
                                               const std::string& message) {
    engine::Log::Info("morvi_advertisement_initialization_failed: " +
                      std::string(second_network::Name(error)) + " - " + message);
}

// ---- shared by the full-screen slots

bool adsMediationAdmob::Reachable() const {
    return GetEngine().GetDevice().IsNetworkReachable();
}

bool adsMediationAdmob::CanLoadFullScreen(bool ready,
                                          const std::atomic<AdsLoadingStatus>& status) const {
    return isAdmobInitialized && !ready && status != AdsLoadingStatus::Loading && Reachable();
}

std::shared_ptr<adnetwork::FullScreenAd> adsMediationAdmob::Interstitial_High_Ecpm() const {
    std::lock_guard lock(adsMutex_);
    return interstitial_;
}

std::shared_ptr<adnetwork::FullScreenAd> adsMediationAdmob::rewardBasedVideo() const {
    std::lock_guard lock(adsMutex_);
    return rewardedVideo_;
}

std::shared_ptr<adnetwork::FullScreenAd> adsMediationAdmob::rewardedInterstitialAd() const {
    std::lock_guard lock(adsMutex_);
    return rewardedInterstitial_;
}

// Runs where the network delivers the completion: it logs, stores and subscribes there.
void adsMediationAdmob::OnFullScreenLoaded(Slot slot, std::shared_ptr<adnetwork::FullScreenAd> ad,
                                           std::optional<adnetwork::AdError> error) {
    struct Texts {
        std::string_view failed, empty, loaded;
        bool asEvent;
    };
    static constexpr Texts kTexts[] = {
        {"Interstitial ad failed to load an ad with error : ",
         "Unexpected error: Interstitial load event fired with null ad and null error.",
         "Interstitial ad loaded with response : ", true},
        {"Rewarded ad failed to load an ad with error : ",
         "Unexpected error: Rewarded load event fired with null ad and null error.",
         "Rewarded ad loaded with response : ", false},
        {"Rewarded interstitial ad failed to load an ad with error : ",
         "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
         "Rewarded interstitial ad loaded with response : ", false},
    };
    const Texts& texts = kTexts[static_cast<int>(slot)];
    auto report = [&texts](const std::string& line) {
        texts.asEvent ? Event(line) : Logging::Log(line);
    };
    if (error || ad == nullptr) {
        report(error ? std::string(texts.failed) + error->message : std::string(texts.empty));
        OnMainThread([this, slot] { RetryFailedLoad(slot); });
        return;
    }
    report(std::string(texts.loaded) + ad->ResponseDescription());
    loadRetries_[static_cast<int>(slot)].Succeeded();
    {
        std::lock_guard lock(adsMutex_);
        switch (slot) {
            case Slot::Interstitial:
                interstitial_ = ad;
                break;
            case Slot::Rewarded:
                rewardedVideo_ = ad;
                break;
            case Slot::RewardedInterstitial:
                rewardedInterstitial_ = ad;
                break;
        }
    }
    switch (slot) {
        case Slot::Interstitial:
            ad->Subscribe(InterstitialEvents());
            break;
        case Slot::Rewarded:
            ad->Subscribe(RewardedVideoEvents());
            break;
        case Slot::RewardedInterstitial:
            riLoaded_ = true;
            RegisterEventHandlers(*ad);
            break;
    }
}

// A failed load must not leave the slot Loading for good: it becomes loadable again and is
// retried with a growing delay while the primary network serves it. The request's armed
// fallback entry goes, so retries do not pile entries up.
void adsMediationAdmob::RetryFailedLoad(Slot slot) {
    void (adsMediationAdmob::*load)() = nullptr;
    const std::atomic<bool>* primarySelected = nullptr;
    switch (slot) {
        case Slot::Interstitial:
            iAdStatus = AdsLoadingStatus::NotLoaded;
            Int_Morvi.Disarm();
            load = &adsMediationAdmob::LoadInterstitialAd;
            primarySelected = &Interstitial_HighEcpm;
            break;
        case Slot::Rewarded:
            rAdStatus = AdsLoadingStatus::NotLoaded;
            RewardVideo_Morvi.Disarm();
            load = &adsMediationAdmob::LoadRewardedVideo;
            primarySelected = &RewardVideo_High_Ecpm;
            break;
        case Slot::RewardedInterstitial:
            riAdStatus = AdsLoadingStatus::NotLoaded;
            load = &adsMediationAdmob::LoadRewardedInterstitial;
            break;
    }
    const std::optional<double> delay = loadRetries_[static_cast<int>(slot)].NextDelay();
    if (!delay) {
        return;
    }
    CallAfter(*delay, [this, load, primarySelected] {
        if (primarySelected == nullptr || primarySelected->load()) {
            (this->*load)();
        }
    });
}

// ---- interstitial

bool adsMediationAdmob::IsInterstitialAdReady() {
    auto ad = Interstitial_High_Ecpm();
    return ad != nullptr && ad->CanShow();
}

void adsMediationAdmob::LoadInterstitialAd() {
    if (!CanLoadFullScreen(IsInterstitialAdReady(), iAdStatus)) {
        return;
    }
    if (Interstitial_HighEcpm) {
        Int_Morvi.Arm(Request(&adsMediationAdmob::LoadInterstitialAd));
        Send(E::LoadInterstitial_High_Ecpm);
        iAdStatus = AdsLoadingStatus::Loading;
        Network().Load(AdKind::Interstitial, ADMOB_ID.Intersitial,
                       guard_.Wrap([this](auto ad, auto error) {
                           OnFullScreenLoaded(Slot::Interstitial, std::move(ad), std::move(error));
                       }));
    } else if (MorviAds) {
        Event("Load_Morvi_Int");
        Second().Load(ADMOB_ID.Morvi_Interstitial_ID, MorviLoadListener());
    }
}

void adsMediationAdmob::ShowInterstitialAd() {
    if (!isAdmobInitialized) {
        return;
    }
    if (Interstitial_HighEcpm) {
        if (auto ad = Interstitial_High_Ecpm(); ad != nullptr && ad->CanShow()) {
            Send(E::Interstitial_WillDisplay_High_Ecpm);
            ad->Show();
        }
    } else if (MorviAds) {
        Event("morvi_interstitial_loaded");
        Second().Show(ADMOB_ID.Morvi_Interstitial_ID, MorviShowListener());
    }
}

adnetwork::FullScreenEvents adsMediationAdmob::InterstitialEvents() {
    adnetwork::FullScreenEvents events;
    events.paid = guard_.Wrap([](const adnetwork::AdValue& paid) {
        Event(fmt::format("Interstitial ad paid {0} {1}.", paid.value, paid.currencyCode));
    });
    events.impressionRecorded = guard_.Wrap([this] {
        Event("Interstitial ad recorded an impression.");
        OnMainThread([] {
            if (Interstitial_HighEcpm) {
                iAdStatus = AdsLoadingStatus::Loaded;
                Send(E::Interstitial_Loaded_High_Ecpm);
                Int_Morvi.Disarm();
                SelectInterstitial(true);
            }
        });
    });
    events.clicked = guard_.Wrap([] { Event("Interstitial ad was clicked."); });
    events.opened = guard_.Wrap([this] {
        Event("Interstitial ad full screen content opened.");
        OnMainThread([] {
            iAdStatus = AdsLoadingStatus::NotLoaded;
            if (Interstitial_HighEcpm) {
                Send(E::Interstitial_Displayed_High_Ecpm);
                Int_Morvi.Disarm();
            }
        });
    });
    events.closed = guard_.Wrap([this] {
        Event("Interstitial ad full screen content closed.");
        OnMainThread([this] {
            Send(E::Interstitial_Closed_High_Ecpm);
            iAdStatus = AdsLoadingStatus::NotLoaded;
            if (Interstitial_HighEcpm) {
                if (auto ad = Interstitial_High_Ecpm()) {
                    ad->Destroy();
                }
                Int_Morvi.Disarm();
                SelectInterstitial(true);
            }
        });
    });
    events.failedToOpen = guard_.Wrap([this](const adnetwork::AdError& error) {
        Event("Interstitial ad failed to open full screen content with error : " + error.message);
        OnMainThread([] {
            if (Interstitial_HighEcpm) {
                iAdStatus = AdsLoadingStatus::NoInventory;
                Send(E::Interstitial_NoInventory_High_Ecpm);
                SelectInterstitial(false);
                Int_Morvi.Fire();
            }
        });
    });
    return events;
}

// ---- rewarded video

bool adsMediationAdmob::IsRewardedAdReady() {
    auto ad = rewardBasedVideo();
    return ad != nullptr && ad->CanShow();
}

void adsMediationAdmob::LoadRewardedVideo() {
    if (!CanLoadFullScreen(IsRewardedAdReady(), rAdStatus)) {
        return;
    }
    if (RewardVideo_High_Ecpm) {
        RewardVideo_Morvi.Arm(Request(&adsMediationAdmob::LoadRewardedVideo));
        Send(E::LoadRewardedVideo_High_Ecpm);
        rAdStatus = AdsLoadingStatus::Loading;
        Network().Load(AdKind::Rewarded, ADMOB_ID.RewardedVideo,
                       guard_.Wrap([this](auto ad, auto error) {
                           OnFullScreenLoaded(Slot::Rewarded, std::move(ad), std::move(error));
                       }));
    } else if (MorviRewarded) {
        Second().Load(ADMOB_ID.Morvi_RewardedVideo);
    }
}

void adsMediationAdmob::ShowRewardedVideo(RewardUserDelegate _delegate) {
    if (RewardVideo_High_Ecpm) {
        NotifyReward = std::move(_delegate);
        Send(E::ShowRewardedVideo_High_Ecpm);
        if (auto ad = rewardBasedVideo(); ad != nullptr && ad->CanShow()) {
            Send(E::RewardedVideo_WillDisplay_High_Ecpm);
            ad->Show(guard_.Wrap([](const adnetwork::Reward& reward) {
                Logging::Log(fmt::format("Rewarded ad granted a reward: {0} {1}", reward.amount,
                                         reward.type));
            }));
        }
    } else if (MorviRewarded) {
        NotifyReward = std::move(_delegate);
        Second().Show(ADMOB_ID.Morvi_RewardedVideo, MorviShowListener());
    }
}

adnetwork::FullScreenEvents adsMediationAdmob::RewardedVideoEvents() {
    adnetwork::FullScreenEvents events;
    events.impressionRecorded = guard_.Wrap([this] {
        Logging::Log("Rewarded ad recorded an impression.");
        OnMainThread([] {
            if (RewardVideo_High_Ecpm) {
                RewardVideo_Morvi.Disarm();
                rAdStatus = AdsLoadingStatus::Loaded;
                MorviRewarded = false;
                Send(E::RewardedVideo_Loaded_High_Ecpm);
            }
        });
    });
    events.clicked = guard_.Wrap([] { Logging::Log("Rewarded ad was clicked."); });
    events.opened = guard_.Wrap([this] {
        Logging::Log("Rewarded ad full screen content opened.");
        OnMainThread([] {
            if (RewardVideo_High_Ecpm) {
                RewardVideo_Morvi.Disarm();
                rAdStatus = AdsLoadingStatus::NotLoaded;
                PayReward();
                Send(E::RewardedVideo_Displayed_High_Ecpm);
            }
        });
    });
    events.closed = guard_.Wrap([this] {
        Logging::Log("Rewarded ad full screen content closed.");
        OnMainThread([this] {
            if (RewardVideo_High_Ecpm) {
                RewardVideo_Morvi.Disarm();
                rAdStatus = AdsLoadingStatus::NotLoaded;
                Logging::Log("Ostrel Admob:rad:Closed_H_Ecpm");
                Send(E::RewardedVideo_Closed_High_Ecpm);
                LoadRewardedVideo();
            }
        });
    });
    events.failedToOpen = guard_.Wrap([this](const adnetwork::AdError& error) {
        Logging::Log("Rewarded ad failed to open full screen content with error : " +
                     error.message);
        OnMainThread([] {
            if (RewardVideo_High_Ecpm) {
                rAdStatus = AdsLoadingStatus::NoInventory;
                Send(E::RewardedVideo_NoInventory_High_Ecpm);
                SelectRewardedVideo(false);
                RewardVideo_Morvi.Fire();
            }
        });
    });
    return events;
}

// ---- rewarded interstitial

bool adsMediationAdmob::IsRewardedInterstitialAdReady() {
    return rewardedInterstitialAd() != nullptr && riLoaded_;
}

void adsMediationAdmob::LoadRewardedInterstitial() {
    if (!CanLoadFullScreen(IsRewardedInterstitialAdReady(), riAdStatus)) {
        return;
    }
    Send(E::LoadRewardedInterstitialAd_H_ECPM);
    riAdStatus = AdsLoadingStatus::Loading;
    Network().Load(AdKind::RewardedInterstitial, ADMOB_ID.RewardedInt,
                   guard_.Wrap([this](auto ad, auto error) {
                       OnFullScreenLoaded(Slot::RewardedInterstitial, std::move(ad),
                                          std::move(error));
                   }));
}

void adsMediationAdmob::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
    NotifyReward = std::move(_delegate);
    Send(E::ShowRewardedInterstitialAd_H_ECPM);
    if (IsRewardedInterstitialAdReady()) {
        rewardedInterstitialAd()->Show([](const adnetwork::Reward&) {});
    }
}

void adsMediationAdmob::RegisterEventHandlers(adnetwork::FullScreenAd& ad) {
    adnetwork::FullScreenEvents events;
    events.impressionRecorded =
        guard_.Wrap([] { Logging::Log("Rewarded interstitial ad recorded an impression."); });
    events.clicked = guard_.Wrap([] { Logging::Log("Rewarded interstitial ad was clicked."); });
    events.opened = guard_.Wrap([this] {
        Logging::Log("Rewarded interstitial ad has presented.");
        OnMainThread([] {
            riAdStatus = AdsLoadingStatus::NotLoaded;
            Send(E::RewardedInterstitialAdDisplayed_H_ECPM);
        });
    });
    events.closed = guard_.Wrap([this] {
        Logging::Log("Rewarded interstitial ad has dismissed presentation.");
        OnMainThread([this] {
            riLoaded_ = false;
            riAdStatus = AdsLoadingStatus::NotLoaded;
            Send(E::RewardedInterstitialAdClosed_H_ECPM);
            PayReward();
            LoadRewardedInterstitial();
        });
    });
    events.failedToOpen = guard_.Wrap([this](const adnetwork::AdError&) {
        OnMainThread([] {
            riAdStatus = AdsLoadingStatus::NotLoaded;
            Logging::Log("Admob:riad:FailedToShow:HCPM");
        });
    });
    ad.Subscribe(std::move(events));
}

// ---- second network

// Lines marked always go to the debug log where the notification arrives; what changes
// state or pays runs on the main thread.
second_network::LoadListener adsMediationAdmob::MorviLoadListener() {
    second_network::LoadListener listener;
    listener.loaded = guard_.Wrap([this](const std::string& id) {
        engine::Log::Info("Enter1");
        OnMainThread([this, id] {
            if (id == ADMOB_ID.Morvi_Interstitial_ID) {
                iAdStatus = AdsLoadingStatus::Loaded;
                SelectInterstitial(false);
            } else if (id == ADMOB_ID.Morvi_RewardedVideo) {
                rAdStatus = AdsLoadingStatus::Loaded;
                SelectRewardedVideo(false);
            }
        });
    });
    // A failed load reports NoInventory (not Loaded); the slot stays on the second network
    // until a show attempt fails or completes.
    listener.failedToLoad = guard_.Wrap(
        [this](const std::string& id, second_network::LoadError error, const std::string& message) {
            engine::Log::Info("Error loading Ad Unit: " + id + " - " +
                              std::string(second_network::Name(error)) + " - " + message);
            OnMainThread([this, id] {
                if (id == ADMOB_ID.Morvi_Interstitial_ID) {
                    iAdStatus = AdsLoadingStatus::NoInventory;
                    SelectInterstitial(false);
                } else if (id == ADMOB_ID.Morvi_RewardedVideo) {
                    rAdStatus = AdsLoadingStatus::NoInventory;
                    SelectRewardedVideo(false);
                    engine::Log::Info("Ad_Failed");
                }
            });
        });
    return listener;
}

second_network::ShowListener adsMediationAdmob::MorviShowListener() {
    second_network::ShowListener listener;
    listener.showFailed = guard_.Wrap(
        [this](const std::string& id, second_network::ShowError error, const std::string& message) {
            engine::Log::Info("Error showing Ad Unit " + id + ": " +
                              std::string(second_network::Name(error)) + " - " + message);
            OnMainThread([this, id] {
                if (id == ADMOB_ID.Morvi_Interstitial_ID) {
                    iAdStatus = AdsLoadingStatus::Loaded;
                    SelectInterstitial(true);
                } else if (id == ADMOB_ID.Morvi_RewardedVideo) {
                    rAdStatus = AdsLoadingStatus::Loaded;
                    SelectRewardedVideo(true);
                }
            });
        });
    listener.showCompleted =
        guard_.Wrap([this](const std::string& id, second_network::CompletionState state) {
            OnMainThread([this, id, state] {
                if (id == ADMOB_ID.Morvi_Interstitial_ID) {
                    iAdStatus = AdsLoadingStatus::NotLoaded;
                    SelectInterstitial(true);
                    engine::Log::Info("Ad_completed");
                } else if (id == ADMOB_ID.Morvi_RewardedVideo &&
                           state == second_network::CompletionState::Completed) {
                    engine::Log::Info("Morvi Ads Rewarded Ad Completed");
                    SelectRewardedVideo(true);
                    PayReward();
                    engine::Log::Info("Ad_completed");
                    Second().Load(ADMOB_ID.Morvi_RewardedVideo, MorviLoadListener());
                }
            });
        });
    return listener;
}
