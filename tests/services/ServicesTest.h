#pragma once
// Fixture for the platform services: a fresh world with manual clocks, an in-memory save
// store and a fresh set of memory-only stand-ins installed as the platform services. frame()
// steps one frame and then lets the stand-ins' callback threads deliver what is due, so the
// next frame's queue update sees it.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FixedReachability.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/JsonLinesAttribution.h"
#include "engine/platform/LocalRemoteConfig.h"
#include "engine/platform/RecordingToast.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/SimulatedConsent.h"
#include "engine/platform/SimulatedReview.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace services_test {

using Texts = std::vector<std::pair<std::string, std::string>>;

class ServicesTest : public testing_support::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame, then every due callback delivered (it runs at the next frame's update).
    void frame(float realDelta = 0.1f);
    void frames(int count, float realDelta = 0.1f);
    // Frames until `seconds` of real time have passed.
    void run(float seconds, float realDelta = 0.1f);

    // A component of T on a new active object.
    template <class T>
    T& make(const std::string& name = "Object") {
        return engine::SceneObject::create(name).addComponent<T>();
    }

    // What the analytics stand-in received under this name, parameters as texts (numbers
    // in their plain form).
    std::vector<Texts> events(const std::string& name) const;
    // The attribution lines of type "event", partner parameters as pairs.
    std::vector<Texts> attributionEvents() const;

    std::shared_ptr<engine::SimulatedAdNetwork> ads;
    std::shared_ptr<engine::SimulatedConsent> consent;
    std::shared_ptr<engine::LocalRemoteConfig> remote;
    std::shared_ptr<engine::JsonLinesAnalytics> analytics;
    std::shared_ptr<engine::JsonLinesAttribution> attribution;
    std::shared_ptr<engine::SimulatedReview> review;
    std::shared_ptr<engine::RecordingToast> toast;
    std::shared_ptr<engine::FixedReachability> reachability;

    // Settings the stand-ins are made with; change them in a SetUp before ServicesTest::SetUp.
    engine::SimulatedAdNetwork::Settings adSettings;
    engine::SimulatedConsent::Settings consentSettings;
};

}  // namespace services_test
