/*
 * Registers the first instance, forwards toasts and analytics events to the platform services, and
 * accumulates play time in the preference store.
 */
#include "services/Manager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"

namespace {
constexpr const char* TimePlayKey = "time_play";

int wholeSecondsOfGameTime() { return static_cast<int>(std::floor(engine::Time::time())); }
}  // namespace

void Manager::onCreate() {
    engine::World& world = engine::World::current();
    // Outside play mode nothing is registered, so instance stays empty.
    if (!world.isPlaying() || instance) return;
    instance = this;
    world.markSurvive(sceneObject());
}

void Manager::ShowMessage(std::string_view text) { engine::PlatformServices::toast()->showShort(text); }

void Manager::LogAnalyticsEvent(std::string_view name) {
    if (analyticsIsReady) engine::PlatformServices::analytics()->logEvent(name, {});
}

void Manager::SaveTimePlay() {
    auto& preferences = engine::PreferenceStore::current();
    const int now = wholeSecondsOfGameTime();
    // Adds only the span since the last save. With 100 stored, a start of 10 and now at 25, it
    // writes 115.
    timePlay = preferences.getInt(TimePlayKey, 0) + (now - startTimePlay);
    preferences.setInt(TimePlayKey, timePlay);
    // Without this the next save would count the same span again.
    startTimePlay = now;
    engine::Log::info("TimePLay :" + std::to_string(timePlay));
}

ENGINE_KIND(Manager);
