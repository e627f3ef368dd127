/*
 * Answers consent requests from a script: each one reads its outcome from script_ and replies
 * later through the notification queue. The working order is Update, which can make a form
 * available, then LoadForm, then Show on the loaded form, which comes back to ShowForm here. The
 * mutex guards the script, status and counters, and is released before a caller's callback runs.
 */
#include "platform/adnetwork/ConsentService.h"

#include <utility>

namespace adnetwork {

void ConsentForm::Show(ConsentCallback onDismissed) {
    service_.ShowForm(std::move(onDismissed));
}

void ConsentService::Script(ConsentScript script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

void ConsentService::SetStatus(ConsentStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void ConsentService::Update(const ConsentRequest& parameters, ConsentCallback done) {
    std::lock_guard lock(mutex_);
    ++updates_;
    // The error is fixed at the time of the request, while formAvailable and regionStatus are read
    // from the script on delivery. On success, an Unknown status with DebugRegion::EEA becomes
    // Required whatever regionStatus holds.
    const std::optional<ConsentError> error = script_.updateError;
    const DebugRegion geography = parameters.debug.region;
    queue_.ScheduleIn(script_.latency, [this, error, geography, done = std::move(done)] {
        if (!error) {
            std::lock_guard lock(mutex_);
            formAvailable_ = script_.formAvailable;
            if (status_ != ConsentStatus::Obtained) {
                status_ = geography == DebugRegion::EEA          ? ConsentStatus::Required
                          : geography == DebugRegion::OutsideEEA ? ConsentStatus::NotRequired
                                                                 : script_.regionStatus;
            }
        }
        // The lock ended with the block above, so the callback may call Status or LoadForm, which
        // take this non-recursive mutex again.
        done(error);
    });
}

bool ConsentService::IsFormAvailable() const {
    std::lock_guard lock(mutex_);
    return formAvailable_;
}

void ConsentService::LoadForm(LoadCallback done) {
    std::lock_guard lock(mutex_);
    // formAvailable_ starts false, so loading before an update has succeeded gives error 1 and a
    // null form.
    const std::optional<ConsentError> error =
        formAvailable_ ? script_.loadError : ConsentError{1, "No consent form is available."};
    if (!error) {
        ++loads_;
    }
    queue_.ScheduleIn(script_.latency, [this, error, done = std::move(done)] {
        done(error ? nullptr : std::make_shared<ConsentForm>(*this), error);
    });
}

ConsentStatus ConsentService::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

int ConsentService::UpdatesRequested() const {
    std::lock_guard lock(mutex_);
    return updates_;
}

int ConsentService::FormsLoaded() const {
    std::lock_guard lock(mutex_);
    return loads_;
}

int ConsentService::FormsShown() const {
    std::lock_guard lock(mutex_);
    return shows_;
}

// Headless there is no one to read the form: it is dismissed with the scripted choice.
void ConsentService::ShowForm(ConsentCallback onDismissed) {
    std::lock_guard lock(mutex_);
    const std::optional<ConsentError> error = script_.showError;
    if (!error) {
        ++shows_;
    }
    queue_.ScheduleIn(script_.latency, [this, error, done = std::move(onDismissed)] {
        if (!error) {
            std::lock_guard lock(mutex_);
            // A failed show leaves the status as it was.
            status_ = script_.choice;
        }
        done(error);
    });
}

}  // namespace adnetwork
