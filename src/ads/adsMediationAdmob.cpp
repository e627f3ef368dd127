/*
 * Serves the ad slots from a primary network and, for the interstitial and the rewarded video,
 * from a second one when it is selected. Start-up picks the identifier set, creates the networks
 * and starts them; an adapter's report then begins the first loads. A primary load that succeeds
 * stores its ad and subscribes to its events, while a failed one posts a retry to the main thread.
 * Shows of rewarded ads leave their callback in the shared NotifyReward, and a later notification
 * pays it. Class-level flag pairs hold each slot's network choice, which loads and shows read
 * afresh.
 */
#include "ads/adsMediationAdmob.h"

#include <fmt/format.h>

#include <utility>

#include "ads/FullScreenEvents.h"
#include "ads/SecondNetworkListeners.h"
#include "analytics/Admob_LogHelper.h"
#include "analytics/Logging.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

// A reference to Logging::muted, not a flag of its own: writing either changes both, and true
// silences the switchable log.
std::atomic<bool>& adsMediationAdmob::Logs = Logging::muted;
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

void SwitchableLog(std::string_view line) {
    Logging::Log(line);
}

// Writes the two flags as opposites, so loads and shows find one network chosen:
// SelectInterstitial(false) leaves Interstitial_HighEcpm false and MorviAds true.
void SelectInterstitial(bool primary) {
    adsMediationAdmob::Interstitial_HighEcpm = primary;
    adsMediationAdmob::MorviAds = !primary;
}

void SelectRewardedVideo(bool primary) {
    adsMediationAdmob::RewardVideo_High_Ecpm = primary;
    adsMediationAdmob::MorviRewarded = !primary;
}

}  // namespace

// Puts the class-level state back to the starting values defined above, since statics outlive a
// facade object. A new static status, flag or fallback list needs an entry here too, or its old
// value carries over into the next facade.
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
    // The braced list compiles only while all five lists have the same type.
    for (auto* list : {&Int_Morvi, &RewardVideo_Morvi, &First_Small_Banner_Low_Ecpm,
                       &Second_Small_banner_Low_Ecpm, &MediumbannerLowEcpm}) {
        list->Clear();
    }
    // Drops the last reward callback with whatever it captured; paying does not clear it, so it
    // would otherwise stay payable.
    NotifyReward = nullptr;
}

// ---- start-up

void adsMediationAdmob::OnCreated() {
    GetEngine().GetDevice().SetScreenSleepTimeout(engine::Device::kScreenAlwaysOn);
    Object().KeepAcrossLoads();
    Logs = DisableDebugLogs;
    // Chosen before any network starts, because the start of the second network and the loads and
    // shows of both read their identifiers from this one set.
    ADMOB_ID = EnableTestModeAds ? TestAdmob_ID : AndroidAdmob_ID;
    CreateNetworks();
}

void adsMediationAdmob::OnStarted() {
    // The two networks start independently: a failed start of the second one is only logged and
    // does not hold back the primary's first loads.
    InitAdmob();
    InitializeAds();
}

void adsMediationAdmob::InitAdmob() {
    Send(E::Initializing);
    InitializePrimary([] { Send(E::Initialized); },
                      [this](const std::string& name) { MediationAdapterConsent(name); }, nullptr);
}

void adsMediationAdmob::MediationAdapterConsent(const std::string& AdapterClassname) {
    // StartUpLoadsFor decides how many rounds an adapter's report is worth; with 0 the body is
    // skipped and the initialized flag stays as it was. The interstitial is not part of a round,
    // so its first load has to be asked for separately.
    for (int times = StartUpLoadsFor(AdapterClassname); times > 0; --times) {
        // Set ahead of the loads, because the full-screen ones pass this flag to
        // CanLoadFullScreen.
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
    // Both callbacks use this facade, hence the guard around them.
    listener.started = guard_.Wrap([this] { OnInitializationComplete(); });
    listener.failed =
        guard_.Wrap([this](second_network::StartError error, const std::string& message) {
            OnInitializationFailed(error, message);
        });
    Second().Initialize(ADMOB_ID.MorviId, EnableTestModeAds, std::move(listener));
}

void adsMediationAdmob::OnInitializationComplete() {
    // Only reports. No load starts here; the second network is asked for an ad once a slot has
    // selected it.
    Event("morvi_advertisement_initialized_done");
}

void adsMediationAdmob::OnInitializationFailed(second_network::StartError error,
                                               const std::string& message) {
    engine::Log::Info("morvi_advertisement_initialization_failed: " +
                      std::string(second_network::Name(error)) + " - " + message);
}

// ---- shared by the full-screen slots

// Runs where the network delivers the completion: it logs, stores and subscribes there.
void adsMediationAdmob::OnFullScreenLoaded(std::size_t slot,
                                           std::shared_ptr<adnetwork::FullScreenAd> ad,
                                           std::optional<adnetwork::AdError> error) {
    struct Texts {
        std::string_view failed, empty, loaded;
        bool asEvent;
    };
    // The slot number picks the row, so the rows must keep the order of the slot numbers:
    // interstitial, rewarded video, rewarded interstitial. A new slot needs a row of its own.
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
    const Texts& texts = kTexts[slot];
    // Interstitial lines go out as analytics events; those of the two rewarded kinds go to the
    // switchable log and vanish while it is muted.
    auto report = [&texts](const std::string& line) {
        texts.asEvent ? Event(line) : Logging::Log(line);
    };
    // An error counts as a failure even if an ad came with it, and so does a null ad without an
    // error; both take the same retry path.
    if (error || ad == nullptr) {
        report(error ? std::string(texts.failed) + error->message : std::string(texts.empty));
        // Posted because this completion runs where the network delivers it, while the retry works
        // on the slot's shared state and fallback list.
        OnMainThread([this, slot] { RetryFailedLoad(slot); });
        return;
    }
    report(std::string(texts.loaded) + ad->ResponseDescription());
    // Stored before subscribing: an ad's notifications change the slot only while the slot holds
    // that same ad, so one arriving before the store would be ignored.
    Store(slot, ad);
    switch (slot) {
        case Slot::Interstitial:
            ad->Subscribe(InterstitialEvents(OwnAd(slot, ad)));
            break;
        case Slot::Rewarded:
            ad->Subscribe(RewardedVideoEvents(OwnAd(slot, ad)));
            break;
        case Slot::RewardedInterstitial:
            // Raised after the store, since readiness needs both the ad and this flag.
            riLoaded_ = true;
            RegisterEventHandlers(ad);
            break;
    }
}

// Hands RetryLater the slot's status, fallback list, load method and primary flag. The load method
// is the public one, so a repeated load goes through its checks and network choice again.
void adsMediationAdmob::RetryFailedLoad(std::size_t slot) {
    switch (slot) {
        case Slot::Interstitial:
            RetryLater(slot, iAdStatus, &Int_Morvi, &adsMediationAdmob::LoadInterstitialAd,
                       &Interstitial_HighEcpm);
            break;
        case Slot::Rewarded:
            RetryLater(slot, rAdStatus, &RewardVideo_Morvi, &adsMediationAdmob::LoadRewardedVideo,
                       &RewardVideo_High_Ecpm);
            break;
        default:
            // The rewarded interstitial has no second network, hence no fallback list and no
            // primary flag to pass.
            RetryLater(slot, riAdStatus, nullptr, &adsMediationAdmob::LoadRewardedInterstitial,
                       nullptr);
            break;
    }
}

// ---- interstitial

bool adsMediationAdmob::IsInterstitialAdReady() {
    return CanShow(Slot::Interstitial);
}

void adsMediationAdmob::LoadInterstitialAd() {
    // The check covers both networks, so a request to the second one also depends on the primary's
    // initialized flag and on the shared slot status.
    if (!CanLoadFullScreen(isAdmobInitialized, IsInterstitialAdReady(), iAdStatus)) {
        return;
    }
    if (Interstitial_HighEcpm) {
        LoadFullScreen(Slot::Interstitial, AdKind::Interstitial, ADMOB_ID.Intersitial, iAdStatus,
                       &Int_Morvi, &adsMediationAdmob::LoadInterstitialAd,
                       [] { Send(E::LoadInterstitial_High_Ecpm); });
    } else if (MorviAds) {
        Event("Load_Morvi_Int");
        Second().Load(ADMOB_ID.Morvi_Interstitial_ID, MorviLoadListener());
    }
}

void adsMediationAdmob::ShowInterstitialAd() {
    // Also holds back the second network's interstitial, even if that network has already started.
    if (!isAdmobInitialized) {
        return;
    }
    if (Interstitial_HighEcpm) {
        ShowLoaded(Slot::Interstitial, [] { Send(E::Interstitial_WillDisplay_High_Ecpm); });
    } else if (MorviAds) {
        // Marks the show request. The arrival of a loaded ad is noted separately by the load
        // listener.
        Event("morvi_interstitial_loaded");
        Second().Show(ADMOB_ID.Morvi_Interstitial_ID, MorviShowListener());
    }
}

adnetwork::FullScreenEvents adsMediationAdmob::InterstitialEvents(const full_screen::Own& own) {
    // Event serves as both line writers, so notification and failed-show lines reach analytics.
    // The final null is requestAgain: closing an interstitial loads no new one by itself, and the
    // next load waits for a caller such as LoadAds.
    return full_screen::Events(
        guard_, MainThread(), own,
        {iAdStatus, Interstitial_HighEcpm, &SelectInterstitial, Int_Morvi,
         [] { Send(E::Interstitial_Loaded_High_Ecpm); },
         [] { Send(E::Interstitial_Displayed_High_Ecpm); },
         [] { Send(E::Interstitial_Closed_High_Ecpm); },
         [] { Send(E::Interstitial_NoInventory_High_Ecpm); }, &Event, &Event, nullptr});
}

// ---- rewarded video

bool adsMediationAdmob::IsRewardedAdReady() {
    return CanShow(Slot::Rewarded);
}

void adsMediationAdmob::LoadRewardedVideo() {
    if (!CanLoadFullScreen(isAdmobInitialized, IsRewardedAdReady(), rAdStatus)) {
        return;
    }
    if (RewardVideo_High_Ecpm) {
        LoadFullScreen(Slot::Rewarded, AdKind::Rewarded, ADMOB_ID.RewardedVideo, rAdStatus,
                       &RewardVideo_Morvi, &adsMediationAdmob::LoadRewardedVideo,
                       [] { Send(E::LoadRewardedVideo_High_Ecpm); });
    } else if (MorviRewarded) {
        Second().Load(ADMOB_ID.Morvi_RewardedVideo);
    }
}

void adsMediationAdmob::ShowRewardedVideo(RewardUserDelegate _delegate) {
    if (RewardVideo_High_Ecpm) {
        // Stored before the show, so the callback is in place when a notification pays it. It
        // replaces an earlier pending one even if no ad turns out to be ready.
        NotifyReward = std::move(_delegate);
        Send(E::ShowRewardedVideo_High_Ecpm);
        ShowLoaded(
            Slot::Rewarded, [] { Send(E::RewardedVideo_WillDisplay_High_Ecpm); },
            guard_.Wrap([](const adnetwork::Reward& reward) {
                // The network's grant is only logged; the payment is made by the displayed report
                // in RewardedVideoEvents.
                Logging::Log(fmt::format("Rewarded ad granted a reward: {0} {1}", reward.amount,
                                         reward.type));
            }));
    } else if (MorviRewarded) {
        NotifyReward = std::move(_delegate);
        Second().Show(ADMOB_ID.Morvi_RewardedVideo, MorviShowListener());
    }
}

adnetwork::FullScreenEvents adsMediationAdmob::RewardedVideoEvents(const full_screen::Own& own) {
    return full_screen::Events(guard_, MainThread(), &SwitchableLog, own,
                               {rAdStatus, RewardVideo_High_Ecpm, MorviRewarded, RewardVideo_Morvi,
                                [] { Send(E::RewardedVideo_Loaded_High_Ecpm); },
                                [] {
                                    // The callback runs before the event is sent. With no callback
                                    // stored nothing is paid, yet the event still goes out.
                                    PayReward();
                                    Send(E::RewardedVideo_Displayed_High_Ecpm);
                                },
                                [this] {
                                    Logging::Log("Ostrel Admob:rad:Closed_H_Ecpm");
                                    Send(E::RewardedVideo_Closed_High_Ecpm);
                                    // Works from here because the closed report runs after the
                                    // slot has been reset; earlier, the load check would still see
                                    // the state of the ad just shown.
                                    LoadRewardedVideo();
                                },
                                [] { Send(E::RewardedVideo_NoInventory_High_Ecpm); }});
}

// ---- rewarded interstitial

bool adsMediationAdmob::IsRewardedInterstitialAdReady() {
    // Checks a flag of its own besides the stored ad, so an ad object alone does not make the slot
    // ready.
    return rewardedInterstitialAd() != nullptr && riLoaded_;
}

void adsMediationAdmob::LoadRewardedInterstitial() {
    if (!CanLoadFullScreen(isAdmobInitialized, IsRewardedInterstitialAdReady(), riAdStatus)) {
        return;
    }
    LoadFullScreen(Slot::RewardedInterstitial, AdKind::RewardedInterstitial, ADMOB_ID.RewardedInt,
                   riAdStatus, nullptr, nullptr,
                   [] { Send(E::LoadRewardedInterstitialAd_H_ECPM); });
}

void adsMediationAdmob::ShowRewardedInterstitialAd(RewardUserDelegate _delegate) {
    // Stored whether or not an ad is ready. If none is, nothing is paid now and the callback stays
    // pending until another rewarded show replaces it or a later notification pays it.
    NotifyReward = std::move(_delegate);
    Send(E::ShowRewardedInterstitialAd_H_ECPM);
    if (IsRewardedInterstitialAdReady()) {
        // The grant callback is empty on purpose of the flow: this kind pays in the closed report
        // set up by RegisterEventHandlers.
        rewardedInterstitialAd()->Show([](const adnetwork::Reward&) {});
    }
}

void adsMediationAdmob::RegisterEventHandlers(const std::shared_ptr<adnetwork::FullScreenAd>& ad) {
    ad->Subscribe(full_screen::Events(
        guard_, MainThread(), &SwitchableLog, OwnAd(Slot::RewardedInterstitial, ad),
        {riAdStatus, riLoaded_, [] { Send(E::RewardedInterstitialAdDisplayed_H_ECPM); },
         [this] {
             // Runs on the main thread after the slot's reset. Paying comes before the reload, so
             // the reward callback runs before a new ad is requested.
             Send(E::RewardedInterstitialAdClosed_H_ECPM);
             PayReward();
             LoadRewardedInterstitial();
         },
         "Admob:riad:FailedToShow:HCPM"}));
}

// ---- second network

second_listeners::Slots adsMediationAdmob::MorviSlots() {
    // The entries are positional and must follow the order of the Slots fields; the two nulls mean
    // no report after an interstitial's load or failed load. The identifiers are bound by
    // reference to ADMOB_ID, so they follow it if it is reassigned. The last lambda builds its
    // listener only when it runs: building it here would call MorviSlots again without end.
    return {ADMOB_ID.Morvi_Interstitial_ID,
            ADMOB_ID.Morvi_RewardedVideo,
            iAdStatus,
            rAdStatus,
            &SelectInterstitial,
            &SelectRewardedVideo,
            &engine::Log::Info,
            nullptr,
            nullptr,
            [] { PayReward(); },
            [this] { Second().Load(ADMOB_ID.Morvi_RewardedVideo, MorviLoadListener()); }};
}

second_network::LoadListener adsMediationAdmob::MorviLoadListener() {
    // One listener fits both placements, since the identifier in each notification picks the slot.
    return second_listeners::LoadListener(guard_, MainThread(), MorviSlots());
}

second_network::ShowListener adsMediationAdmob::MorviShowListener() {
    return second_listeners::ShowListener(guard_, MainThread(), MorviSlots());
}
