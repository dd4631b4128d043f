// The consent step on the simulated consent SDK: which outcomes start the ad SDK, and when
// the first rewarded load follows.

#include <gtest/gtest.h>

#include "services/AdsConsentController.h"
#include "services/AdsManager.h"
#include "services/MainThreadOnUpdateCallback.h"
#include "engine/platform/PlatformServices.h"
#include "services/ServicesTest.h"

namespace services_test {
namespace {

using Ixel::AdsManager;

class AdsConsentControllerTest : public ServicesTest {
protected:
    // A consent SDK with these settings, then the controller.
    void begin(const engine::SimulatedConsent::Settings& settings) {
        consent = std::make_shared<engine::SimulatedConsent>(settings);
        engine::PlatformServices::install({.consent = consent});
        manager = AdsManager::Instance().get();
        make<AdsConsentController>("Consent");
    }
    size_t initialisations() const { return ads->journal().count("initializeSdk"); }

    AdsManager* manager = nullptr;
};

TEST_F(AdsConsentControllerTest, OutcomesThatStartTheAdSdk) {
    struct Case {
        const char* name;
        engine::SimulatedConsent::Settings settings;
        bool starts;
        const char* form;
    };
    const Case cases[] = {
        {"update error", {.updateError = "offline"}, true, nullptr},
        {"no form, ads allowed", {.canRequestAds = true}, true, "no form required"},
        {"no form, ads not allowed", {}, false, "no form required"},
        {"form: permission given", {.formRequired = true, .canRequestAds = true}, true, "form shown"},
        {"form: permission refused", {.formRequired = true, .canRequestAds = false}, false, "form shown"},
        {"form error", {.formRequired = true, .formError = "form broke"}, true, "form shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        begin(c.settings);
        frame();  // the controller starts; the update is requested
        EXPECT_FALSE(MainThreadOnUpdateCallback::InstanceRaw() == nullptr);  // made before the request
        run(1.0f);
        EXPECT_EQ(initialisations(), c.starts ? 1u : 0u);
        EXPECT_EQ(manager->IsInited, c.starts);
        const auto forms = consent->journal().starting("loadAndShowConsentFormIfRequired");
        if (c.form) {
            ASSERT_EQ(forms.size(), 1u);
            EXPECT_EQ(forms[0].text, std::string("loadAndShowConsentFormIfRequired: ") + c.form);
            // Asked from the update's callback, on the consent SDK's own thread.
            EXPECT_EQ(forms[0].thread, consent->callbackThread());
        } else {
            EXPECT_TRUE(forms.empty());
        }
    }
}

TEST_F(AdsConsentControllerTest, TheSdkStartsAtTheQueueUpdateAfterTheCallback) {
    begin({.updateError = "offline", .latency = 0.5});
    frame();
    run(0.4f);
    EXPECT_EQ(initialisations(), 0u);
    // Delivered by the flush after this frame; the queue runs it in the next frame.
    frame();
    EXPECT_EQ(initialisations(), 0u);
    EXPECT_EQ(consent->journal().count("callback updated: offline"), 1u);
    frame();
    EXPECT_EQ(initialisations(), 1u);
}

TEST_F(AdsConsentControllerTest, ASecondStartSubscribesOnceAndTheFirstLoadFollowsOneSecondAfterReady) {
    manager = AdsManager::Instance().get();
    MainThreadOnUpdateCallback::Instance();
    manager->InitAdSdk();
    manager->InitAdSdk();
    EXPECT_EQ(ads->journal().count("addInitializedHandler"), 1u);
    EXPECT_EQ(ads->journal().count("initializeSdk"), 2u);
    EXPECT_EQ(ads->journal().count("setSdkKey"), 2u);
    double readyAt = -1, loadAt = -1;
    for (int i = 0; i < 40 && loadAt < 0; ++i) {
        frame(0.05f);
        if (readyAt < 0 && ads->isInitialized()) readyAt = world().time().unscaledTime;
        if (ads->journal().count("loadRewardedAd") > 0) loadAt = world().time().unscaledTime;
    }
    ASSERT_GT(readyAt, 0);
    EXPECT_NEAR(readyAt, 0.5, 0.051);
    EXPECT_NEAR(loadAt - readyAt, 1.0, 0.051);
    EXPECT_EQ(ads->journal().count("addRewardedCallbacks"), 1u);  // not again for the second "initialised"
    // The key is a secret: only its form reaches the journal.
    EXPECT_EQ(ads->journal().starting("setSdkKey")[0].text, "setSdkKey 0 characters, malformed");
}

}  // namespace
}  // namespace services_test
