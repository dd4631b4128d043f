#pragma once
// The consent SDK: it keeps the player's consent and shows its own form. Its calls may be
// made from any thread, and its callbacks may run on any thread.

#include <functional>
#include <optional>
#include <string>

namespace engine {

struct ConsentError {
    std::string message;
};

class IConsentSdk {
public:
    using Completion = std::function<void(const std::optional<ConsentError>& error)>;

    virtual ~IConsentSdk() = default;
    // With default request parameters; `done` receives an error or nothing.
    virtual void requestConsentInfoUpdate(Completion done) = 0;
    // Loads and shows the form when one is required. `dismissed` is called in every case,
    // also when no form was needed.
    virtual void loadAndShowConsentFormIfRequired(Completion dismissed) = 0;
    // Whether ads may be requested with the consent as it stands.
    virtual bool canRequestAds() const = 0;
};

}  // namespace engine
