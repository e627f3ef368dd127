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
enum class DebugGeography : int { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

struct FormError {
    int errorCode;
    std::string message;
};

using FormCallback = std::function<void(std::optional<FormError>)>;

/// How the consent service answers, set by tests and the desktop.
struct ConsentScript {
    std::optional<FormError> updateError;
    /// Whether a form exists once an update has succeeded.
    bool formAvailable = true;
    std::optional<FormError> loadError;
    std::optional<FormError> showError;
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
    void Show(FormCallback onDismissed);

  private:
    ConsentService& service_;
};

/// The network's consent service: it learns whether the player must be asked, loads and
/// shows its own form and keeps the answer. Answers arrive later, as the network delivers.
class ConsentService {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

    explicit ConsentService(NotificationQueue& queue) : queue_(queue) {}

    void Script(ConsentScript script);
    /// The answer the device remembers from an earlier run; an update keeps Obtained.
    void SetStatus(ConsentStatus status);
    void Update(const ConsentRequestParameters& parameters, FormCallback done);
    bool IsConsentFormAvailable() const;
    void LoadConsentForm(LoadCallback done);
    ConsentStatus Status() const;
    /// Ads may be personalised unless consent is required and not obtained.
    bool PersonalisedAdsAllowed() const { return Status() != ConsentStatus::Required; }

    // What happened, for tests and the desktop.
    int UpdatesRequested() const;
    int FormsLoaded() const;
    int FormsShown() const;

  private:
    friend class ConsentForm;
    void ShowForm(FormCallback onDismissed);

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
