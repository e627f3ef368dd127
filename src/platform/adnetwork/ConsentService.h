#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/adnetwork/NotificationQueue.h"

namespace adnetwork {

/// Whether the player must be asked before ads may be personalised.
enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
/// A region the service pretends the device is in, for testing the form.
enum class DebugRegion : int { Disabled = 0, EEA = 1, OutsideEEA = 2 };

struct ConsentDebug {
    DebugRegion region = DebugRegion::Disabled;
    std::vector<std::string> testDevices;
};

struct ConsentRequest {
    bool underAgeOfConsent = false;
    ConsentDebug debug;
};

struct ConsentError {
    int errorCode;
    std::string message;
};

using ConsentCallback = std::function<void(std::optional<ConsentError>)>;

/// How the consent service answers, set by tests and the desktop.
struct ConsentScript {
    std::optional<ConsentError> updateError;
    /// Whether a form exists once an update has succeeded.
    bool formAvailable = true;
    std::optional<ConsentError> loadError;
    std::optional<ConsentError> showError;
    /// The status an update gives where no debug geography is set.
    ConsentStatus regionStatus = ConsentStatus::NotRequired;
    /// What the player chooses when a shown form is dismissed (headless: at once).
    ConsentStatus choice = ConsentStatus::Obtained;
    /// Real seconds before each answer arrives.
    double latency = 0.2;
};

class ConsentService;

/// A loaded consent form.
class ConsentForm {
  public:
    explicit ConsentForm(ConsentService& service) : service_(service) {}
    /// Shows the form; `onDismissed` runs when the player has closed it, or with an error.
    void Show(ConsentCallback onDismissed);

  private:
    ConsentService& service_;
};

/// The network's consent service: it learns whether the player must be asked, loads and
/// shows its own form and keeps the answer. Answers arrive later, as the network delivers.
class ConsentService {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)>;

    explicit ConsentService(NotificationQueue& queue) : queue_(queue) {}

    void Script(ConsentScript script);
    /// The answer the device remembers from an earlier run; an update keeps Obtained.
    void SetStatus(ConsentStatus status);
    void Update(const ConsentRequest& parameters, ConsentCallback done);
    bool IsFormAvailable() const;
    void LoadForm(LoadCallback done);
    ConsentStatus Status() const;
    /// Ads may be personalised unless consent is required and not obtained.
    bool PersonalisedAdsAllowed() const { return Status() != ConsentStatus::Required; }

    // What happened, for tests and the desktop.
    int UpdatesRequested() const;
    int FormsLoaded() const;
    int FormsShown() const;

  private:
    friend class ConsentForm;
    void ShowForm(ConsentCallback onDismissed);

    NotificationQueue& queue_;
    mutable std::mutex mutex_;
    ConsentScript script_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
    int updates_ = 0;
    int loads_ = 0;
    int shows_ = 0;
};

}  // namespace adnetwork
