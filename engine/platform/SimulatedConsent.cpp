/*
 * Plays out consent requests from fixed settings: a call is journalled at once and its outcome
 * chosen there, then a task delayed by the latency journals the result on the callback thread and
 * runs the caller's completion, if one was given.
 */
#include "engine/platform/SimulatedConsent.h"

#include "engine/platform/MainThreadCompletions.h"

namespace engine {

std::optional<ConsentError> SimulatedConsent::errorOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return ConsentError{*text};
}

void SimulatedConsent::requestConsentInfoUpdate(Completion done) {
    journal_.add("requestConsentInfoUpdate");
    auto error = errorOf(settings_.updateError);
    thread_.post(wallDelay(settings_.latency), [this, error, d = std::move(done)] {
        journal_.add(error ? "callback updated: " + error->message : "callback updated");
        if (d) d(error);
    });
}

void SimulatedConsent::loadAndShowConsentFormIfRequired(Completion dismissed) {
    journal_.add(settings_.formRequired ? "loadAndShowConsentFormIfRequired: form shown"
                                        : "loadAndShowConsentFormIfRequired: no form required");
    // A form error counts only when a form is required: with formRequired false and formError set,
    // the completion still gets nullopt.
    auto error = settings_.formRequired ? errorOf(settings_.formError) : std::nullopt;
    thread_.post(wallDelay(settings_.latency), [this, error, d = std::move(dismissed)] {
        journal_.add(error ? "callback dismissed: " + error->message : "callback dismissed");
        if (d) d(error);
    });
}

bool SimulatedConsent::canRequestAds() const { return settings_.canRequestAds; }

}  // namespace engine
