#pragma once

#include <memory>
#include <string>

#include "platform/adnetwork/AdNetwork.h"
#include "platform/adnetwork/ListenerGuard.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/timing/DateTime.h"

/// Keeps one app-open ad of the primary network loaded and shows it when asked, and when
/// the application comes back to the foreground unless another full-screen ad is on
/// screen, outside play. Only the first instance is used; it is kept across scene loads. The
/// network's notifications are handled on the main thread.
class appOpenManager : public engine::Behaviour {
  public:
    static constexpr const char* kTestUnit = "ca-app-pub-3940256099942544/3419835294";
    /// How long a loaded ad may be shown, by the UTC clock.
    static constexpr double kAdLifetimeHours = 4.0;

    static engine::Handle<appOpenManager> instance;

    /// Use the network's published test unit.
    bool TestAds = false;
    std::string Admob_App_Open;
    /// The ad held for showing.
    std::shared_ptr<adnetwork::FullScreenAd> ad;
    /// From the shown ad's recorded impression until it closes.
    bool isShowingAd = false;
    /// When `ad` finished loading, UTC.
    engine::DateTime loadTime;
    /// The scene of play: the ad is for the menus and never opens over a run. Empty for none.
    std::string playScene;

    void ShowAdIfAvailable();
    void showAppOpen() { ShowAdIfAvailable(); }
    /// An ad is held and finished loading less than 4 hours ago.
    bool IsAdAvailable() const;
    void LoadAd();

  protected:
    void OnStarted() override;
    void OnApplicationPaused(bool paused) override;
    void OnRemoved() override;

  private:
    bool FullScreenAdOnScreen() const;
    adnetwork::AdNetwork& Network() const;

    ListenerGuard guard_;
};
