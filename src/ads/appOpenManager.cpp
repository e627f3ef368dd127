/*
 * Cycles a single app-open ad through load, hold and show. OnStarted makes the first request; a
 * return to the foreground or a direct call shows the held ad through ShowAdIfAvailable, and its
 * close or failure drops it and requests the next. The network handlers capture a raw pointer to
 * this object, so they are wrapped by guard_, which is closed on removal.
 */
#include "ads/appOpenManager.h"

#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/storage/Log.h"
#include "platform/second_network/SecondNetwork.h"

engine::Handle<appOpenManager> appOpenManager::instance;

adnetwork::AdNetwork& appOpenManager::Network() const {
    return GetEngine().Module<adnetwork::AdNetwork>();
}

void appOpenManager::OnStarted() {
    // A later copy removes its own object and returns before LoadAd, so it makes no request at
    // start.
    if (instance.Get() != nullptr) {
        Object().Remove();
        return;
    }
    instance = engine::Handle<appOpenManager>(*this);
    Object().KeepAcrossLoads();
    // Must come before LoadAd, which reads the unit identifier.
    if (TestAds) {
        Admob_App_Open = kTestUnit;
    }
    LoadAd();
}

void appOpenManager::OnRemoved() {
    guard_.Close();
}

// Load errors are ignored: the next try comes with the next close, failure or LoadAd.
void appOpenManager::LoadAd() {
    engine::Log::Info("load");
    Network().Load(adnetwork::AdKind::AppOpen, Admob_App_Open,
                   guard_.OnMainThread(Network().Executor(),
                                       [this](std::shared_ptr<adnetwork::FullScreenAd> loaded,
                                              std::optional<adnetwork::AdError> error) {
                                           // A failed load leaves an ad that is already held, and
                                           // its loadTime, untouched.
                                           if (error || loaded == nullptr) {
                                               return;
                                           }
                                           ad = std::move(loaded);
                                           engine::Log::Info("App open ad loaded");
                                           loadTime = GetEngine().Clock().UtcNow();
                                       }));
}

bool appOpenManager::IsAdAvailable() const {
    // The age test is strict: an ad loaded at 10:00 may be shown at 13:59 but no longer at 14:00.
    return ad != nullptr &&
           (GetEngine().Clock().UtcNow() - loadTime).TotalHours() < kAdLifetimeHours;
}

void appOpenManager::ShowAdIfAvailable() {
    engine::Log::Info("show");
    if (!IsAdAvailable() || isShowingAd ||
        (!playScene.empty() && GetEngine().ActiveSceneName() == playScene)) {
        return;
    }
    adnetwork::MainThreadExecutor& executor = Network().Executor();
    adnetwork::FullScreenEvents events;
    events.impressionRecorded = guard_.OnMainThread(executor, [this] {
        engine::Log::Info("Displayed app open ad");
        isShowingAd = true;
        engine::Log::Info("Recorded ad impression");
    });
    // The notifications act on the ad shown: one loaded while it is up stays held.
    const std::weak_ptr<adnetwork::FullScreenAd> shown = ad;
    events.closed = guard_.OnMainThread(executor, [this, shown] {
        engine::Log::Info("Closed app open ad");
        // If ad A is on screen and B was loaded meanwhile, the held ad differs from A and B is
        // kept; otherwise the reference to A is dropped.
        if (ad == shown.lock()) {
            ad = nullptr;
        }
        isShowingAd = false;
        LoadAd();
    });
    events.failedToOpen = guard_.OnMainThread(executor, [this, shown](const adnetwork::AdError&) {
        if (ad == shown.lock()) {
            ad = nullptr;
        }
        LoadAd();
    });
    // Subscribing first puts the handlers in place before Show can cause a notification.
    ad->Subscribe(std::move(events));
    ad->Show();
}

bool appOpenManager::FullScreenAdOnScreen() const {
    engine::Engine& engine = GetEngine();
    return engine.Module<adnetwork::AdNetwork>().OnScreen().fullScreen.has_value() ||
           engine.Module<second_network::SecondNetwork>().OnScreen().has_value();
}

// Coming back to the foreground shows the held ad, unless the player is returning to
// another full-screen ad.
void appOpenManager::OnApplicationPaused(bool paused) {
    if (!paused && instance == this && !FullScreenAdOnScreen()) {
        ShowAdIfAvailable();
    }
}
