/*
 * Runs the consent steps as a chain of callbacks: update the consent information, load a form,
 * show it, and load again after it is dismissed. Each callback is wrapped by guard_ with the
 * main-thread executor and captures a bare this pointer; OnRemoved closes the guard. An error at a
 * step is logged and starts no further step, so nothing is retried.
 */
#include "analytics/GDPR_Call.h"

#include <utility>

#include "platform/adnetwork/AdNetwork.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/storage/Log.h"

adnetwork::ConsentService& GDPR_Call::Consent() const {
    return GetEngine().Module<adnetwork::AdNetwork>().Consent();
}

adnetwork::MainThreadExecutor& GDPR_Call::Executor() const {
    return GetEngine().Module<adnetwork::AdNetwork>().Executor();
}

void GDPR_Call::OnStarted() {
    adnetwork::ConsentRequest parameters;
    parameters.underAgeOfConsent = false;
    parameters.debug.region = adnetwork::DebugRegion::EEA;
    Consent().Update(parameters, guard_.OnMainThread(
                                     Executor(), [this](std::optional<adnetwork::ConsentError> e) {
                                         OnConsentInfoUpdated(e);
                                     }));
}

void GDPR_Call::OnRemoved() {
    guard_.Close();
}

void GDPR_Call::OnConsentInfoUpdated(const std::optional<adnetwork::ConsentError>& error) {
    if (error) {
        engine::Log::Error(error->message);
        return;
    }
    // With no form available the flow ends here, without showing or logging anything.
    if (Consent().IsFormAvailable()) {
        LoadConsentForm();
    }
}

void GDPR_Call::LoadConsentForm() {
    Consent().LoadForm(
        guard_.OnMainThread(Executor(), [this](std::shared_ptr<adnetwork::ConsentForm> form,
                                               std::optional<adnetwork::ConsentError> error) {
            OnLoadConsentForm(std::move(form), error);
        }));
}

void GDPR_Call::OnLoadConsentForm(std::shared_ptr<adnetwork::ConsentForm> form,
                                  const std::optional<adnetwork::ConsentError>& error) {
    if (error) {
        engine::Log::Error(error->message);
        return;
    }
    // Stored before the status is checked, so the form replaces the previous one and is kept even
    // when it is not shown.
    _consentForm = std::move(form);
    // This test ends the cycle: a dismissal loads another form, and once the status is no longer
    // Required that form stays unshown.
    if (Consent().Status() == adnetwork::ConsentStatus::Required) {
        _consentForm->Show(guard_.OnMainThread(
            Executor(), [this](std::optional<adnetwork::ConsentError> e) { OnShowForm(e); }));
    }
}

// A fresh form after every dismissal; it is shown again only while consent is required.
void GDPR_Call::OnShowForm(const std::optional<adnetwork::ConsentError>& error) {
    if (error) {
        engine::Log::Error(error->message);
        return;
    }
    LoadConsentForm();
}
