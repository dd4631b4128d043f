#pragma once
// Stand-in of the consent SDK. By default the update succeeds, no form is required and ads
// may not be requested: nobody has consented on this machine, so a default run starts no
// ads. Both callbacks come from this stand-in's own thread after `latency` seconds of wall
// clock; the dismissal callback comes also when no form was required. The consent a form
// leads to is `canRequestAds`.

#include <optional>
#include <string>

#include "engine/platform/CallbackThread.h"
#include "engine/platform/IConsentSdk.h"
#include "engine/platform/ServiceJournal.h"

namespace engine {

class SimulatedConsent final : public IConsentSdk {
public:
    struct Settings {
        std::optional<std::string> updateError{};  // the update fails with this text
        bool formRequired = false;
        std::optional<std::string> formError{};    // the form fails with this text
        bool canRequestAds = false;
        double latency = 0.2;
    };

    SimulatedConsent() : SimulatedConsent(Settings{}) {}
    explicit SimulatedConsent(Settings settings) : settings_(std::move(settings)) {}

    void requestConsentInfoUpdate(Completion done) override;
    void loadAndShowConsentFormIfRequired(Completion dismissed) override;
    bool canRequestAds() const override;

    // ---- Test controls ----
    void flush() { thread_.flush(); }
    const ServiceJournal& journal() const { return journal_; }
    std::thread::id callbackThread() const { return thread_.workerId(); }

private:
    static std::optional<ConsentError> errorOf(const std::optional<std::string>& text);

    Settings settings_;
    ServiceJournal journal_;
    CallbackThread thread_;  // last: stopped before the rest goes
};

}  // namespace engine
