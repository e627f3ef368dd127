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

enum class InitializationError { INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class LoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class ShowError {
    NOT_INITIALIZED,
    NOT_READY,
    VIDEO_PLAYER_ERROR,
    INVALID_ARGUMENT,
    NO_CONNECTION,
    ALREADY_SHOWING,
    INTERNAL_ERROR,
};
/// How a shown placement ended.
enum class ShowCompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };

std::string_view Name(InitializationError error);
std::string_view Name(LoadError error);
std::string_view Name(ShowError error);

struct InitializationListener {
    std::function<void()> OnInitializationComplete;
    std::function<void(InitializationError, const std::string& message)> OnInitializationFailed;
};

struct LoadListener {
    std::function<void(const std::string& placementId)> OnLoaded;
    std::function<void(const std::string& placementId, LoadError, const std::string& message)>
        OnFailedToLoad;
};

struct ShowListener {
    std::function<void(const std::string& placementId, ShowError, const std::string& message)>
        OnShowFailure;
    std::function<void(const std::string& placementId)> OnShowStart;
    std::function<void(const std::string& placementId)> OnShowClick;
    std::function<void(const std::string& placementId, ShowCompletionState)> OnShowComplete;
};

/// How the network answers for one placement.
struct PlacementScript {
    bool fill = true;
    LoadError loadError = LoadError::NO_FILL;
    std::string loadMessage = "No fill for this placement.";
    bool failToShow = false;
    ShowError showError = ShowError::VIDEO_PLAYER_ERROR;
    std::string showMessage = "The placement could not be played.";
    /// Real seconds before each answer arrives.
    double latency = 0.5;
    /// Real seconds a show lasts before it completes by itself.
    double showSeconds = 5.0;
    ShowCompletionState completion = ShowCompletionState::COMPLETED;
    /// A rewarded placement (as the network's settings call it), for front ends.
    bool rewarded = false;
};

/// How start-up answers.
struct StartupScript {
    bool fail = false;
    InitializationError error = InitializationError::INTERNAL_ERROR;
    std::string message = "The network could not start.";
};

/// The second ad network: start-up with a game identifier and a test flag, then placements
/// loaded and shown with listeners. Notifications come later, on its worker thread by
/// default. One per engine (Engine::Module).
class SecondNetwork final : public engine::EngineModule {
  public:
    explicit SecondNetwork(engine::Engine& engine);
    ~SecondNetwork() override;

    // ---- scripting
    void SetDelivery(adnetwork::DeliveryThread delivery) { queue_.SetDelivery(delivery); }
    void ScriptStartup(StartupScript script);
    void Script(const std::string& placementId, PlacementScript script);

    // ---- the network's operations
    void Initialize(const std::string& gameId, bool testMode, InitializationListener listener);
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
        ShowCompletionState completion;
        bool rewarded;
    };
    void Tick();
    void EndShowing(ShowCompletionState completion);  // under mutex_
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
