#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/adnetwork/AdsOnScreen.h"
#include "platform/adnetwork/NotificationQueue.h"
#include "platform/engine/core/Engine.h"

namespace second_network {

enum class StartError { Internal, BadGameId, Blocked };
enum class LoadError { NotStarted, Internal, BadPlacement, NoFill, TimedOut };
enum class ShowError { NotStarted, NotLoaded, PlayerFailed, BadPlacement, Offline, Busy, Internal };
/// How a shown placement ended.
enum class CompletionState { Skipped = 0, Completed = 1, Undetermined = 2 };

/// The names the network gives its errors in messages ("NO_FILL").
std::string_view Name(StartError error);
std::string_view Name(LoadError error);
std::string_view Name(ShowError error);

struct StartListener {
    std::function<void()> started;
    std::function<void(StartError, const std::string& message)> failed;
};

struct LoadListener {
    std::function<void(const std::string& placementId)> loaded;
    std::function<void(const std::string& placementId, LoadError, const std::string& message)>
        failedToLoad;
};

struct ShowListener {
    std::function<void(const std::string& placementId, ShowError, const std::string& message)>
        showFailed;
    std::function<void(const std::string& placementId)> showStarted;
    std::function<void(const std::string& placementId)> showClicked;
    std::function<void(const std::string& placementId, CompletionState)> showCompleted;
};

/// How the network answers for one placement.
struct PlacementScript {
    bool fill = true;
    LoadError loadError = LoadError::NoFill;
    std::string loadMessage = "No fill for this placement.";
    bool failToShow = false;
    ShowError showError = ShowError::PlayerFailed;
    std::string showMessage = "The placement could not be played.";
    /// Real seconds before each answer arrives.
    double latency = 0.5;
    /// Real seconds a show lasts before it completes by itself.
    double showSeconds = 5.0;
    CompletionState completion = CompletionState::Completed;
    /// A rewarded placement (as the network's settings call it), for front ends.
    bool rewarded = false;
};

/// How start-up answers.
struct StartupScript {
    bool fail = false;
    StartError error = StartError::Internal;
    std::string message = "The network could not start.";
};

/// The second ad network: start-up with a game identifier and a test flag, then placements
/// loaded and shown with listeners. Notifications come later, on its worker thread by
/// default, handed over in each frame's Notifications phase. One per engine (Engine::Module).
class SecondNetwork final : public engine::EngineModule {
  public:
    explicit SecondNetwork(engine::Engine& engine);
    ~SecondNetwork() override;

    // ---- scripting
    void SetDelivery(adnetwork::DeliveryThread delivery) { queue_.SetDelivery(delivery); }
    void ScriptStartup(StartupScript script);
    void Script(const std::string& placementId, PlacementScript script);

    // ---- the network's operations
    void Initialize(const std::string& gameId, bool testMode, StartListener listener);
    /// Without a listener nothing reports how the load went.
    void Load(const std::string& placementId, std::optional<LoadListener> listener = {});
    void Show(const std::string& placementId, std::optional<ShowListener> listener = {});

    // ---- what a player and tests see
    bool IsInitialized() const;
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }
    bool IsLoaded(std::string_view placementId) const;
    int LoadRequests(std::string_view placementId) const;
    int ShowRequests(std::string_view placementId) const;
    /// The placement on screen, if any: kind Rewarded for a rewarded placement, else
    /// Interstitial.
    std::optional<adnetwork::ShownFullScreenAd> OnScreen() const;
    /// The player closes the shown placement before its end: it completes skipped.
    void CloseShownAd();
    void WaitIdle() { queue_.WaitIdle(); }

  private:
    struct Showing {
        std::string placementId;
        std::optional<ShowListener> listener;
        double endsAt;
        CompletionState completion;
        bool rewarded;
    };
    void Tick();
    void EndShowing(CompletionState completion);  // under mutex_
    PlacementScript ScriptLocked(std::string_view placementId) const;

    engine::Engine& engine_;
    adnetwork::NotificationQueue queue_;
    mutable std::mutex mutex_;
    std::string gameId_;  // main thread
    bool testMode_ = false;
    bool initialized_ = false;
    StartupScript startup_;
    std::map<std::string, PlacementScript, std::less<>> scripts_;
    std::set<std::string, std::less<>> loaded_;
    std::map<std::string, int, std::less<>> loadRequests_;
    std::map<std::string, int, std::less<>> showRequests_;
    std::optional<Showing> showing_;
};

}  // namespace second_network
