/*
 * Runs a second ad facade: four full-screen slots on the primary network, with the second network
 * behind the interstitials and the rewarded video. Start-up initializes both networks, and adapter
 * notifications trigger the first requests. A request goes to the network its slot's flags select;
 * OnFullScreenLoaded then stores the ad and subscribes its handlers, or posts a retry. The
 * handlers are given what they need to switch the selection, pay the reward and request the next
 * ad. Selection flags, fallback lists and the reward callback are class-level, so they outlive a
 * facade object.
 */
#include "ads/second/AdmobController.h"

#include <fmt/format.h>

#include <utility>

#include "ads/FullScreenEvents.h"
#include "ads/SecondNetworkListeners.h"
#include "ads/second/BrivexLogger.h"
#include "ads/second/Logging.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

namespace second {

// The start values select the primary network and the medium banner tier, with nothing loaded.
// ResetClassState has to restore the same values.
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
// One callback serves the rewarded video on both networks and the rewarded interstitial, so a new
// request replaces the callback of the one before it.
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

// Writes both flags together so that they come out opposite. With primary false,
// Interstitial_HighEcpm becomes false and MorviAds true, and the next request or show goes to the
// second network.
void SelectInterstitial(bool primary) {
    AdmobController::Interstitial_HighEcpm = primary;
    AdmobController::MorviAds = !primary;
}

// MorviAds is the same flag that SelectInterstitial writes. Both slots test their own primary flag
// first, so it counts only where that flag is false.
void SelectStaticInterstitial(bool primary) {
    AdmobController::StaticInterstitial_HighEcpm = primary;
    AdmobController::MorviAds = !primary;
}

// The rewarded video has a second-network flag of its own, so switching it leaves the
// interstitials alone.
void SelectRewardedVideo(bool primary) {
    AdmobController::RewardVideo_High = primary;
    AdmobController::MorviRewardedVideo = !primary;
}

// A copy runs: the reward may start another rewarded request, which replaces the callback.
void PayReward() {
    // An empty callback, as after ResetClassState, makes this do nothing.
    if (Brivex::RewardUserDelegate reward = AdmobController::rewardDoneCall) {
        reward();
    }
}

}  // namespace

// Puts the statuses, flags, lists and reward callback back to their start values. A new
// class-level flag has to join the group here that matches its initial value, or it would carry
// over from one facade to the next.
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
    GetEngine().GetDevice().SetScreenSleepTimeout(engine::Device::kScreenAlwaysOn);
    Logs = DisableDebugLogs;
    // The stored value goes back to 0 each time a facade object is created.
    GetEngine().Prefs().WriteInt(kSpinWheelKey, 0);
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
    // Taken after the test identifiers are written, since the requests, the shows and MorviSlots
    // read adUnitIDs and not AndroidAdmob_ID.
    adUnitIDs = AndroidAdmob_ID;
    CreateNetworks();
}

void AdmobController::OnStarted() {
    admobInitialization();
    morviInitialization();
}

void AdmobController::admobInitialization() {
    Send(B::Initializing);
    // The first requests hang on the second callback, which passes an adapter's class name to
    // MediationAdapterConsent. The other two only report: one the end of the start-up, the other
    // an adapter that is not ready.
    InitializePrimary([] { Send(B::Initialized); },
                      [this](const std::string& name) { MediationAdapterConsent(name); },
                      [](const adnetwork::AdapterStatus& adapter) {
                          Logging::Log("Brivex-Adapter: " + adapter.description +
                                       " not ready.Name=" + adapter.className);
                      });
}

// Turns an adapter's name into the first requests. StartUpLoadsFor decides how many rounds are
// made: 0 makes none and leaves isAdmobReadyToGo as it was, while 2 would run the whole block
// twice.
void AdmobController::MediationAdapterConsent(const std::string& AdapterClassname) {
    for (int times = StartUpLoadsFor(AdapterClassname); times > 0; --times) {
        // Set before the requests because the full-screen ones hand it to CanLoadFullScreen; the
        // two interstitial shows also return at once while it is false.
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

// Both notifications only report their outcome and change no state of the facade, so they are
// wrapped by the guard but not posted to the main thread.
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

// Runs where the network delivers the completion: it logs, stores and subscribes there.
void AdmobController::OnFullScreenLoaded(std::size_t slot,
                                         std::shared_ptr<adnetwork::FullScreenAd> ad,
                                         std::optional<adnetwork::AdError> error) {
    struct Texts {
        std::string_view failed, empty, loaded;
    };
    // Indexed by slot, so the entries must stay in the order of the Slot values. The last one has
    // no failure texts because failed loads of the rewarded interstitial are not logged.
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
    const Texts& texts = kTexts[slot];
    // A missing ad counts as a failure even without an error, so the code below can use the ad
    // without testing it again.
    if (error || ad == nullptr) {
        if (slot != Slot::RewardedInterstitial) {
            // The message is read only when there is an error; a null ad without one gets the
            // fixed text.
            engine::Log::Error(error ? std::string(texts.failed) + error->message
                                     : std::string(texts.empty));
        }
        // The retry works with statuses, fallback lists and selection flags, so it is posted to
        // the main thread, while the log line above is written where the completion arrived.
        OnMainThread([this, slot] { RetryFailedLoad(slot); });
        return;
    }
    const std::string loaded = std::string(texts.loaded) + ad->ResponseDescription();
    // Both interstitials write to the engine log, the two rewarded kinds to Logging.
    slot == Slot::Interstitial || slot == Slot::StaticInterstitial ? engine::Log::Info(loaded)
                                                                   : Logging::Log(loaded);
    Store(slot, ad);
    switch (slot) {
        case Slot::Interstitial:
            ad->Subscribe(InterstitialEvents(false, OwnAd(slot, ad)));
            // Goes through the same checks as any other request, so it loads only if
            // CanLoadFullScreen allows it. It is posted because this code may be running on the
            // network's thread.
            OnMainThread([this] { requestInterstitialAD(); });
            break;
        case Slot::StaticInterstitial:
            ad->Subscribe(InterstitialEvents(true, OwnAd(slot, ad)));
            break;
        case Slot::Rewarded:
            ad->Subscribe(RewardedVideoEvents(OwnAd(slot, ad)));
            break;
        case Slot::RewardedInterstitial:
            // The handlers are given this flag too. Setting it before they are subscribed keeps
            // this write from undoing a change made by one of them.
            riLoaded_ = true;
            ad->Subscribe(RewardedInterstitialEvents(OwnAd(slot, ad)));
            break;
    }
}

// Hands RetryLater the state of the slot that failed. The two interstitials have their own status,
// flag and request method but share the Interstitial_Morvi list.
void AdmobController::RetryFailedLoad(std::size_t slot) {
    switch (slot) {
        case Slot::Interstitial:
            RetryLater(slot, iAdStatus, &Interstitial_Morvi,
                       &AdmobController::requestInterstitialAD, &Interstitial_HighEcpm);
            break;
        case Slot::StaticInterstitial:
            RetryLater(slot, SiAdStatus, &Interstitial_Morvi,
                       &AdmobController::requestStaticInterstitialAD, &StaticInterstitial_HighEcpm);
            break;
        case Slot::Rewarded:
            RetryLater(slot, rAdStatus, &morvi_RewardVideo, &AdmobController::requestRewardedAD,
                       &RewardVideo_High);
            break;
        // The rewarded interstitial has no second network behind it, so there is no fallback list
        // or selection flag to pass.
        default:
            RetryLater(slot, riAdStatus, nullptr, &AdmobController::requestRewardedInterstitialAD,
                       nullptr);
            break;
    }
}

// ---- interstitial and static interstitial

bool AdmobController::checkInterstitialAD() {
    return CanShow(Slot::Interstitial);
}

bool AdmobController::checkStaticInterstitialAD() {
    return CanShow(Slot::StaticInterstitial);
}

// Asks one network at most. With Interstitial_HighEcpm true it is the primary, whatever MorviAds
// says. With it false and MorviAds true it is the second network, whose answer comes back through
// the callbacks of MorviSlots. With both false nothing is loaded.
void AdmobController::requestInterstitialAD() {
    if (!CanLoadFullScreen(isAdmobReadyToGo, checkInterstitialAD(), iAdStatus)) {
        return;
    }
    if (Interstitial_HighEcpm) {
        LoadFullScreen(Slot::Interstitial, AdKind::Interstitial, adUnitIDs.Interstitial, iAdStatus,
                       &Interstitial_Morvi, &AdmobController::requestInterstitialAD,
                       [] { Send(B::LoadInterstitial_High_Ecpm); });
    } else if (MorviAds) {
        Event("Load_Morvi_Int");
        Second().Load(adUnitIDs.Morvi_Interstitial_ID, MorviLoadListener());
    }
}

// Tests in the same order as requestInterstitialAD, but on the static slot's own status and
// primary flag. On the second network both interstitials use the same identifier,
// Morvi_Interstitial_ID.
void AdmobController::requestStaticInterstitialAD() {
    if (!CanLoadFullScreen(isAdmobReadyToGo, checkStaticInterstitialAD(), SiAdStatus)) {
        return;
    }
    if (StaticInterstitial_HighEcpm) {
        LoadFullScreen(Slot::StaticInterstitial, AdKind::Interstitial, adUnitIDs.StaticInterstitial,
                       SiAdStatus, &Interstitial_Morvi,
                       &AdmobController::requestStaticInterstitialAD,
                       [] { Event("LoadStaticInterstitial_High_Ecpm"); });
    } else if (MorviAds) {
        Event("Brivex-Load_Morvi_Int");
        Second().Load(adUnitIDs.Morvi_Interstitial_ID, MorviLoadListener());
    }
}

// Follows the same flags as the request, so the show goes to the network that was asked for the
// ad, provided the selection has not changed in between.
void AdmobController::ShowInterstitialAd() {
    if (!isAdmobReadyToGo) {
        return;
    }
    if (Interstitial_HighEcpm) {
        ShowLoaded(Slot::Interstitial, [] { Send(B::Interstitial_WillDisplay_High_Ecpm); });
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
        ShowLoaded(Slot::StaticInterstitial,
                   [] { Event("Static_Interstitial_WillDisplay_High_Ecpm"); });
    } else if (MorviAds) {
        Event("Brivex-Load_Morvi_Int");
        Second().Show(adUnitIDs.Morvi_Interstitial_ID, MorviShowListener());
    }
}

// Both interstitials: the same steps on their own status, flag, ad and events; each asks
// for its next ad after a close and after a failed show.
adnetwork::FullScreenEvents AdmobController::InterstitialEvents(bool isStatic,
                                                                const full_screen::Own& own) {
    if (!isStatic) {
        return full_screen::Events(
            guard_, MainThread(), own,
            {iAdStatus, Interstitial_HighEcpm, &SelectInterstitial, Interstitial_Morvi,
             [] { Send(B::Interstitial_Loaded_High_Ecpm); },
             [] { Send(B::Interstitial_Displayed_High_Ecpm); },
             [] { Send(B::Interstitial_Closed_High_Ecpm); },
             [] { Send(B::Interstitial_NoInventory_High_Ecpm); }, nullptr, &Event,
             [this] { requestInterstitialAD(); }});
    }
    adnetwork::FullScreenEvents events = full_screen::Events(
        guard_, MainThread(), own,
        {SiAdStatus, StaticInterstitial_HighEcpm, &SelectStaticInterstitial, Interstitial_Morvi,
         [] { Event("Static_Interstitial_Loaded_High_Ecpm"); },
         [] { Event("Static_Interstitial_Displayed_High_Ecpm"); },
         [] { Event("Static_Interstitial_Closed_High_Ecpm"); },
         [] { Event("Static_Interstitial_NoInventory_High_Ecpm"); }, nullptr, nullptr,
         [this] { requestStaticInterstitialAD(); }});
    // The static interstitial also asks for its next ad before the close is handled.
    events.closed = guard_.Wrap([this, closed = std::move(events.closed)] {
        OnMainThread([this] { requestStaticInterstitialAD(); });
        closed();
    });
    return events;
}

// ---- rewarded video

bool AdmobController::checkRewardedAD() {
    return CanShow(Slot::Rewarded);
}

// Chooses the network as requestInterstitialAD does, but by the rewarded pair of flags, so a
// switch of the interstitials does not move the video.
void AdmobController::requestRewardedAD() {
    if (!CanLoadFullScreen(isAdmobReadyToGo, checkRewardedAD(), rAdStatus)) {
        return;
    }
    if (RewardVideo_High) {
        LoadFullScreen(Slot::Rewarded, AdKind::Rewarded, adUnitIDs.RewardedVideo, rAdStatus,
                       &morvi_RewardVideo, &AdmobController::requestRewardedAD,
                       [] { Send(B::LoadRewardedVideo_High_Ecpm); });
    } else if (MorviRewardedVideo) {
        Second().Load(adUnitIDs.Morvi_RewardedVideo);
    }
}

// Stores the callback before showing, because PayReward later reads it from rewardDoneCall. If
// neither flag is true, the callback is not stored and an earlier one stays in place.
void AdmobController::ShowRewardedVideoAD(RewardUserDelegate _delegate) {
    if (RewardVideo_High) {
        rewardDoneCall = std::move(_delegate);
        Send(B::ShowRewardedVideo_High_Ecpm);
        ShowLoaded(
            Slot::Rewarded, [] { Send(B::RewardedVideo_WillDisplay_High_Ecpm); },
            guard_.Wrap([](const adnetwork::Reward& reward) {
                // Only logs what the network granted; the game's callback is run by the close
                // handler in RewardedVideoEvents. An amount of 10 and the type "coins" end the
                // line with "10 coins".
                engine::Log::Info(fmt::format("Brivex-Rewarded ad granted a reward: {0} {1}",
                                              reward.amount, reward.type));
            }));
    } else if (MorviRewardedVideo) {
        rewardDoneCall = std::move(_delegate);
        Second().Show(adUnitIDs.Morvi_RewardedVideo, MorviShowListener());
    }
}

// The revenue notification only reports; the video pays at its close.
adnetwork::FullScreenEvents AdmobController::RewardedVideoEvents(const full_screen::Own& own) {
    adnetwork::FullScreenEvents events =
        full_screen::Events(guard_, MainThread(), &Logging::Log, own,
                            {rAdStatus, RewardVideo_High, MorviRewardedVideo, morvi_RewardVideo,
                             [] { Send(B::RewardedVideo_Loaded_High_Ecpm); },
                             [] { Send(B::RewardedVideo_Displayed_High_Ecpm); },
                             [this] {
                                 // The payout comes first, so it does not depend on how the
                                 // request for the next video turns out.
                                 PayReward();
                                 requestRewardedAD();
                                 Logging::Log("Brivex- Admob:rad:Closed_H_Ecpm");
                                 Send(B::RewardedVideo_Closed_High_Ecpm);
                             },
                             [] { Send(B::RewardedVideo_NoInventory_High_Ecpm); }});
    events.paid = guard_.Wrap([this](const adnetwork::AdValue&) {
        // The flag and the fallback list are main-thread state, so the test and Disarm are posted
        // together. The flag is read when the task runs: if the slot has been switched to the
        // second network by then, nothing is disarmed or reported.
        OnMainThread([] {
            if (RewardVideo_High) {
                morvi_RewardVideo.Disarm();
                Logging::Log("Brivex-give reward to user after watching rAd_H_Ecpm");
                Send(B::RewardedAdReward_H_ECPM);
            }
        });
    });
    return events;
}

// ---- rewarded interstitial

bool AdmobController::checkRewardedInterstitialAD() {
    // Both conditions are needed: the ad must be stored and the flag still set, so clearing the
    // flag is enough to make the slot count as not ready.
    return rewardIntParameter() != nullptr && riLoaded_;
}

void AdmobController::requestRewardedInterstitialAD() {
    if (!CanLoadFullScreen(isAdmobReadyToGo, checkRewardedInterstitialAD(), riAdStatus)) {
        return;
    }
    // No fallback list, request method or report callback is passed for this slot, which is why
    // the load event is sent by the separate line below.
    LoadFullScreen(Slot::RewardedInterstitial, AdKind::RewardedInterstitial,
                   adUnitIDs.RewardedInterstitial, riAdStatus, nullptr, nullptr, nullptr);
    Send(B::LoadRewardedInterstitialAd_H_ECPM);
}

// This facade never shows its rewarded interstitial: the request is only recorded.
void AdmobController::ShowRewardedInterstitialAD(RewardUserDelegate _delegate) {
    rewardDoneCall = std::move(_delegate);
    Send(B::ShowRewardedInterstitialAd_H_ECPM);
}

adnetwork::FullScreenEvents AdmobController::RewardedInterstitialEvents(
    const full_screen::Own& own) {
    adnetwork::FullScreenEvents events = full_screen::Events(
        guard_, MainThread(), &Logging::Log, own,
        {riAdStatus, riLoaded_, [] { Send(B::RewardedInterstitialAdDisplayed_H_ECPM); },
         [this] {
             // As with the rewarded video, the payout comes at the close and ahead of the next
             // request.
             PayReward();
             requestRewardedInterstitialAD();
             Send(B::RewardedInterstitialAdClosed_H_ECPM);
         },
         "Brivex-Admob:riad:FailedToShow:HCPM"});
    // Reports only, like the video's paid handler, but without a flag test or Disarm, since this
    // slot has neither a selection flag nor a fallback list.
    events.paid = guard_.Wrap([this](const adnetwork::AdValue&) {
        OnMainThread([] {
            Logging::Log("Brivex-give reward to user after watching riAd_H_Ecpm");
            Send(B::RewardedInterstitialAdReward_H_ECPM);
        });
    });
    return events;
}

// ---- second network: no log lines; everything runs on the main thread

// A failed interstitial load asks again, with the growing delay of a failed load rather
// than at once and for ever.
second_listeners::Slots AdmobController::MorviSlots() {
    // The values are positional. Identifiers, statuses and selectors come in pairs, interstitial
    // first and rewarded video second, so swapping the two of a pair would still compile and mix
    // up the slots.
    return {
        adUnitIDs.Morvi_Interstitial_ID,
        adUnitIDs.Morvi_RewardedVideo,
        iAdStatus,
        rAdStatus,
        &SelectInterstitial,
        &SelectRewardedVideo,
        nullptr,
        [this] { loadRetries_[Slot::Interstitial].Succeeded(); },
        [this] {
            // NextDelay may give no value, and then no further request is scheduled. After a delay
            // requestInterstitialAD runs in full, so the flags at that moment, not those at the
            // failure, decide which network is asked.
            if (const std::optional<double> delay = loadRetries_[Slot::Interstitial].NextDelay()) {
                CallAfter(*delay, [this] { requestInterstitialAD(); });
            }
        },
        [] { PayReward(); },
        [this] { Second().Load(adUnitIDs.Morvi_RewardedVideo, MorviLoadListener()); }};
}

// MorviSlots creates a listener only inside its last callback, at the time that callback runs.
// Creating one while the slots are being built would make MorviSlots and this method call each
// other without end.
second_network::LoadListener AdmobController::MorviLoadListener() {
    return second_listeners::LoadListener(guard_, MainThread(), MorviSlots());
}

// Built from the same slots as the load listener, so loads and shows on the second network work on
// the same statuses and selections, and the payout goes through PayReward here too.
second_network::ShowListener AdmobController::MorviShowListener() {
    return second_listeners::ShowListener(guard_, MainThread(), MorviSlots());
}

}  // namespace second
