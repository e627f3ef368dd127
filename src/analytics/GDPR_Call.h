#pragma once

#include <memory>
#include <optional>

#include "platform/adnetwork/ConsentService.h"
#include "platform/adnetwork/ListenerGuard.h"
#include "platform/engine/scene/Behaviour.h"

/// The privacy-consent flow, run once when its object starts: it asks the primary
/// network's consent service whether a form is needed (as if the device were in the EEA),
/// loads the form and shows it while consent is required, loading a fresh one after each
/// dismissal. Errors end the flow with an error line. The service's answers are handled on
/// the main thread.
class GDPR_Call : public engine::Behaviour {
  public:
    /// The form most recently loaded.
    std::shared_ptr<adnetwork::ConsentForm> _consentForm;

  protected:
    void OnStarted() override;
    void OnRemoved() override;

  private:
    void OnConsentInfoUpdated(const std::optional<adnetwork::ConsentError>& error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<adnetwork::ConsentForm> form,
                           const std::optional<adnetwork::ConsentError>& error);
    void OnShowForm(const std::optional<adnetwork::ConsentError>& error);
    adnetwork::ConsentService& Consent() const;
    adnetwork::MainThreadExecutor& Executor() const;

    ListenerGuard guard_;
};
