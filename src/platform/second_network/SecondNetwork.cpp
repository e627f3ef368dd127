/*
 * Plays an ad network from scripts: each call decides its outcome under mutex_ and schedules the
 * answer on queue_, so listeners hear of it later and not from inside the call. Initialize has to
 * come before Load, and a Load has to have filled before Show succeeds. One placement at most is
 * on screen; Tick ends it when its time is up, then drives the queue with the engine's real time.
 */
#include "platform/second_network/SecondNetwork.h"

#include <algorithm>
#include <utility>

namespace second_network {

namespace {
constexpr double kStartDelay = 0.1;
constexpr double kStartupSeconds = 0.5;
}  // namespace

// The switch has no default, so compilers that warn about unhandled enumerators can point out a
// new one; UNKNOWN remains for a value outside the enum. The other two overloads work the same
// way.
std::string_view Name(StartError error) {
    switch (error) {
        case StartError::Internal:
            return "INTERNAL";
        case StartError::BadGameId:
            return "BAD_GAME_ID";
        case StartError::Blocked:
            return "BLOCKED";
    }
    return "UNKNOWN";
}

std::string_view Name(LoadError error) {
    switch (error) {
        case LoadError::NotStarted:
            return "NOT_STARTED";
        case LoadError::Internal:
            return "INTERNAL";
        case LoadError::BadPlacement:
            return "BAD_PLACEMENT";
        case LoadError::NoFill:
            return "NO_FILL";
        case LoadError::TimedOut:
            return "TIMED_OUT";
    }
    return "UNKNOWN";
}

std::string_view Name(ShowError error) {
    switch (error) {
        case ShowError::NotStarted:
            return "NOT_STARTED";
        case ShowError::NotLoaded:
            return "NOT_LOADED";
        case ShowError::PlayerFailed:
            return "PLAYER_FAILED";
        case ShowError::BadPlacement:
            return "BAD_PLACEMENT";
        case ShowError::Offline:
            return "OFFLINE";
        case ShowError::Busy:
            return "BUSY";
        case ShowError::Internal:
            return "INTERNAL";
    }
    return "UNKNOWN";
}

SecondNetwork::SecondNetwork(engine::Engine& engine) : engine_(engine) {
    engine_.AddPhaseHook(engine::FramePhase::Notifications, [this] { Tick(); });
}

// The worker may be running a notification that uses this network: it stops first.
SecondNetwork::~SecondNetwork() {
    // Members are destroyed in reverse order, so mutex_ and loaded_, which a queued load uses,
    // would go before queue_ does.
    queue_.Stop();
}

void SecondNetwork::ScriptStartup(StartupScript script) {
    std::lock_guard lock(mutex_);
    startup_ = std::move(script);
}

void SecondNetwork::Script(const std::string& placementId, PlacementScript script) {
    std::lock_guard lock(mutex_);
    scripts_[placementId] = std::move(script);
}

// The caller holds mutex_. Returns a copy, and for a placement without a script the defaults: it
// fills after 0.5 seconds and shows for 5.
PlacementScript SecondNetwork::ScriptLocked(std::string_view placementId) const {
    auto it = scripts_.find(placementId);
    return it != scripts_.end() ? it->second : PlacementScript{};
}

void SecondNetwork::Initialize(const std::string& gameId, bool testMode, StartListener listener) {
    std::lock_guard lock(mutex_);
    gameId_ = gameId;
    testMode_ = testMode;
    // Takes effect at once, half a second before the listener hears of it, so a Load made right
    // after Initialize is already accepted. The game id is stored but not checked: a failure comes
    // from the startup script alone.
    initialized_ = !startup_.fail;
    queue_.ScheduleIn(kStartupSeconds, [startup = startup_, listener = std::move(listener)] {
        if (!startup.fail && listener.started) {
            listener.started();
        } else if (startup.fail && listener.failed) {
            listener.failed(startup.error, startup.message);
        }
    });
}

bool SecondNetwork::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

// A network that never started serves nothing: every load fails.
void SecondNetwork::Load(const std::string& placementId, std::optional<LoadListener> listener) {
    std::lock_guard lock(mutex_);
    // Counted before any check, so requests that fail are included.
    ++loadRequests_[placementId];
    PlacementScript script = ScriptLocked(placementId);
    if (!initialized_) {
        script.fill = false;
        script.loadError = LoadError::NotStarted;
        script.loadMessage = "The network has not started.";
    } else if (placementId.empty()) {
        script.fill = false;
        script.loadError = LoadError::BadPlacement;
        script.loadMessage = "No placement given.";
    }
    // The script is captured by value, so a later call to Script does not alter a load already
    // under way. A load that fails leaves an earlier filled one in loaded_.
    queue_.ScheduleIn(script.latency, [this, placementId, script, listener = std::move(listener)] {
        {
            // The lock covers the insertion only. A listener may call back into this network, and
            // std::mutex cannot be locked twice by one thread; the placement is already marked, so
            // a Show from the loaded callback finds it.
            std::lock_guard lock(mutex_);
            if (script.fill) {
                loaded_.insert(placementId);
            }
        }
        if (!listener) {
            return;
        }
        if (script.fill && listener->loaded) {
            listener->loaded(placementId);
        } else if (!script.fill && listener->failedToLoad) {
            listener->failedToLoad(placementId, script.loadError, script.loadMessage);
        }
    });
}

void SecondNetwork::Show(const std::string& placementId, std::optional<ShowListener> listener) {
    std::lock_guard lock(mutex_);
    ++showRequests_[placementId];
    const PlacementScript script = ScriptLocked(placementId);
    // The first matching reason wins. None of these failures uses up the load, so a placement
    // refused as Busy can be shown later without loading it again.
    std::optional<std::pair<ShowError, std::string>> failure;
    if (!initialized_) {
        failure.emplace(ShowError::NotStarted, "The network has not started.");
    } else if (showing_) {
        failure.emplace(ShowError::Busy, "Another placement is on screen.");
    } else if (!loaded_.contains(placementId)) {
        failure.emplace(ShowError::NotLoaded, "The placement is not loaded.");
    } else if (script.failToShow) {
        failure.emplace(script.showError, script.showMessage);
    }
    if (failure) {
        queue_.ScheduleIn(kStartDelay, [placementId, failure, listener = std::move(listener)] {
            if (listener && listener->showFailed) {
                listener->showFailed(placementId, failure->first, failure->second);
            }
        });
        return;
    }
    // A load is good for one show. As loaded_ is a set, two loads before a show still allow just
    // one.
    loaded_.erase(placementId);
    // The listener is copied here because the line after moves it away. The end is counted from
    // this call and not from showStarted: at queue time 10 with the default 5 seconds, the start
    // is due at 10.1 and the end at 15.
    showing_ = Showing{placementId, listener, queue_.Now() + script.showSeconds, script.completion,
                       script.rewarded};
    queue_.ScheduleIn(kStartDelay, [placementId, listener = std::move(listener)] {
        if (listener && listener->showStarted) {
            listener->showStarted(placementId);
        }
    });
}

// Needs mutex_ held and showing_ set. The completion comes by value because showing_ is emptied
// here, which lets another Show succeed before the listener has heard of this end.
void SecondNetwork::EndShowing(CompletionState completion) {
    Showing ended = std::move(*showing_);
    showing_.reset();
    queue_.ScheduleIn(0.0, [ended = std::move(ended), completion] {
        if (ended.listener && ended.listener->showCompleted) {
            ended.listener->showCompleted(ended.placementId, completion);
        }
    });
}

void SecondNetwork::CloseShownAd() {
    std::lock_guard lock(mutex_);
    if (showing_) {
        EndShowing(CompletionState::Skipped);
    }
}

bool SecondNetwork::IsLoaded(std::string_view placementId) const {
    std::lock_guard lock(mutex_);
    return loaded_.contains(placementId);
}

int SecondNetwork::LoadRequests(std::string_view placementId) const {
    std::lock_guard lock(mutex_);
    auto it = loadRequests_.find(placementId);
    return it != loadRequests_.end() ? it->second : 0;
}

int SecondNetwork::ShowRequests(std::string_view placementId) const {
    std::lock_guard lock(mutex_);
    auto it = showRequests_.find(placementId);
    return it != showRequests_.end() ? it->second : 0;
}

std::optional<adnetwork::ShownFullScreenAd> SecondNetwork::OnScreen() const {
    std::lock_guard lock(mutex_);
    if (!showing_) {
        return std::nullopt;
    }
    const bool rewarded = showing_->rewarded;
    // The time left is held at zero, since a show can be past its end until the next Tick. The
    // last value is true only for a rewarded show that is scripted to complete.
    return adnetwork::ShownFullScreenAd{
        rewarded ? adnetwork::AdKind::Rewarded : adnetwork::AdKind::Interstitial,
        showing_->placementId, std::max(0.0, showing_->endsAt - queue_.Now()),
        rewarded && showing_->completion == CompletionState::Completed};
}

void SecondNetwork::Tick() {
    {
        // The lock is released before the queue runs, because a queued load takes mutex_ itself
        // and would deadlock if delivered on this thread.
        std::lock_guard lock(mutex_);
        if (showing_ && engine_.RealTime() >= showing_->endsAt) {
            EndShowing(showing_->completion);
        }
    }
    queue_.Tick(engine_.RealTime());
}

}  // namespace second_network
