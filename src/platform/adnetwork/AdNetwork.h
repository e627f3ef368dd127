#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adnetwork/AdsOnScreen.h"
#include "platform/adnetwork/ConsentService.h"
#include "platform/adnetwork/MainThreadExecutor.h"
#include "platform/adnetwork/NotificationQueue.h"
#include "platform/engine/core/Engine.h"

namespace adnetwork {

enum class AdapterState : int { NotReady = 0, Ready = 1 };

/// One mediation adapter as start-up reports it.
struct AdapterStatus {
    std::string className;
    AdapterState state;
    std::string description;
};

struct AdError {
    int code;
    std::string message;
};

struct AdValue {
    std::int64_t value;
    std::string currencyCode;
};

struct Reward {
    double amount;
    std::string type;
};

/// The notifications of a full-screen ad; empty ones are not called.
struct FullScreenEvents {
    std::function<void(AdValue)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(AdError)> failedToOpen;
};

/// The notifications of a banner view; empty ones are not called.
struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(AdError)> failedToLoad;
    std::function<void(AdValue)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
};

/// How the network answers for one ad unit or placement.
struct UnitScript {
    bool fill = true;
    /// The load error when it does not fill.
    AdError noFill{3, "No fill."};
    /// The load completes with neither an ad nor an error.
    bool emptyCompletion = false;
    bool failToShow = false;
    AdError showError{1, "The ad could not be shown."};
    /// Real seconds before each answer arrives.
    double latency = 0.5;
    /// Real seconds a shown ad stays on screen before it closes by itself.
    double showSeconds = 5.0;
    /// A rewarded ad watched to the end earns its reward.
    bool earnsReward = true;
};

class AdNetwork;

/// A loaded full-screen ad.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    FullScreenAd(AdNetwork& network, AdKind kind, std::string unitId, std::string response);
    AdKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }
    const std::string& ResponseDescription() const { return response_; }
    /// Replaces the ad's notification handlers. Any thread.
    void Subscribe(FullScreenEvents events);
    FullScreenEvents Events() const;
    /// Loaded, not yet shown (a show that failed uses it up too) and not destroyed.
    bool CanShow() const;
    /// Shows the ad; a rewarded kind calls `onReward` when the player earns the reward.
    void Show(std::function<void(Reward)> onReward = {});
    void Destroy();

  private:
    friend class AdNetwork;
    AdNetwork& network_;
    const AdKind kind_;
    const std::string unitId_;
    const std::string response_;
    mutable std::mutex mutex_;
    FullScreenEvents events_;
    bool shown_ = false;
    bool destroyed_ = false;
};

/// A banner view: created at a position, loaded, then shown, hidden or moved; refreshed in
/// place every 60 s of real time once its first load has come back.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(AdNetwork& network, std::string unitId, AdSize size, AdPosition position);
    const std::string& UnitId() const { return unitId_; }
    AdSize Size() const { return size_; }
    void Subscribe(BannerEvents events);
    BannerEvents Events() const;
    void Load();
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void Destroy();
    std::string ResponseDescription() const;
    AdPosition Position() const;
    bool IsVisible() const;
    bool IsLoaded() const;
    bool IsDestroyed() const;

  private:
    friend class AdNetwork;
    AdNetwork& network_;
    const std::string unitId_;
    const AdSize size_;
    mutable std::mutex mutex_;
    BannerEvents events_;
    AdPosition position_;
    bool visible_ = true;
    bool loaded_ = false;
    bool loading_ = false;
    bool impressionSent_ = false;
    bool destroyed_ = false;
    std::string response_;
    double nextRefresh_ = 0.0;
};

/// The primary ad network, as the game's engine sees it: start-up with adapter statuses,
/// full-screen ads and banner views loaded by unit identifier, the consent service and the
/// main-thread executor. Notifications come later, on the network's worker thread by
/// default; each frame's Notifications phase runs what was posted and hands over what is due,
/// before the frame's behaviours step. Inventory is scripted per unit. One per engine
/// (Engine::Module).
class AdNetwork final : public engine::EngineModule {
  public:
    using InitCallback = std::function<void(const std::vector<AdapterStatus>&)>;
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

    static constexpr double kRefreshSeconds = 60.0;
    /// Units of this account are the published test units: they always fill.
    static constexpr std::string_view kTestAccount = "ca-app-pub-3940256099942544/";

    explicit AdNetwork(engine::Engine& engine);
    ~AdNetwork() override;

    // ---- scripting
    void SetDelivery(DeliveryThread delivery) { queue_.SetDelivery(delivery); }
    /// The adapters start-up reports; by default one ready "adnetwork.MobileAds".
    void SetAdapters(std::vector<AdapterStatus> adapters);
    void Script(const std::string& unitId, UnitScript script);
    /// For every unit without a script of its own. An empty unit identifier never fills.
    void SetDefaultScript(UnitScript script);
    UnitScript ScriptFor(std::string_view unitId) const;

    // ---- the network's operations
    void Initialize(InitCallback done);
    void Load(AdKind kind, const std::string& unitId, LoadCallback done);
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position);
    MainThreadExecutor& Executor() { return executor_; }
    ConsentService& Consent() { return consent_; }

    // ---- what a player sees and does
    AdsOnScreen OnScreen() const;
    /// The player closes the full-screen ad before its end: no reward.
    void CloseShownAd();
    /// The player taps a banner: clicked, then its landing page opens and closes.
    void ClickBanner(BannerView& view);
    /// Load requests per unit so far.
    int LoadRequests(std::string_view unitId) const;
    /// Blocks until the worker thread has delivered everything due so far (tests).
    void WaitIdle() { queue_.WaitIdle(); }

  private:
    friend class FullScreenAd;
    friend class BannerView;
    struct Showing {
        std::shared_ptr<FullScreenAd> ad;
        std::function<void(Reward)> onReward;
        double opensAt;
        double endsAt;
        bool pays;
    };

    void Tick();
    void Show(FullScreenAd& ad, std::function<void(Reward)> onReward);
    void LoadBanner(const std::shared_ptr<BannerView>& view);
    void BannerShown(const std::shared_ptr<BannerView>& view);
    void EndShowing(bool watchedToEnd);                      // under mutex_
    UnitScript ScriptLocked(std::string_view unitId) const;  // under mutex_
    std::string Response(const std::string& unitId) const;

    engine::Engine& engine_;
    MainThreadExecutor executor_;
    NotificationQueue queue_;
    ConsentService consent_{queue_};
    mutable std::mutex mutex_;
    std::vector<AdapterStatus> adapters_;
    std::map<std::string, UnitScript, std::less<>> scripts_;
    UnitScript defaultScript_;
    std::map<std::string, int, std::less<>> loadRequests_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::optional<Showing> showing_;
};

}  // namespace adnetwork
