#pragma once
// Fixture for the hub, the save record and the game manager: the data fixture plus the
// currencies, a hub with every shared variable it holds, a save-record variable with a
// configured starting record (one hero, 100 coins), level data of three chapters, an
// in-memory save store and an analytics recorder. The manager is made on demand, wired to
// the same assets as the configured game.

#include <memory>
#include <string>
#include <vector>

#include "data/CharacterInstanceSaveVariable.h"
#include "data/DataTest.h"
#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/inventory/BaseItem.h"
#include "data/inventory/BehaviorInventoryEvent.h"
#include "battle/LevelData.h"
#include "engine/core/EventBus.h"
#include "engine/state/SharedVariable.h"
#include "engine/storage/SaveStore.h"
#include "heroes/InventoryVariable.h"
#include "engine/platform/IAnalyticsService.h"

namespace hub_test {

using RPG::Scripts::Inventory::BaseItem;

// An event the analytics service received, its parameters as texts.
struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class RecordingAnalytics : public engine::IAnalyticsService {
public:
    std::vector<AnalyticsEvent> events;
    void logEvent(std::string_view name, const std::vector<engine::AnalyticsParameter>& parameters) override {
        AnalyticsEvent e{std::string(name), {}};
        for (const auto& p : parameters)
            if (const auto* text = std::get_if<std::string>(&p.value)) e.parameters.emplace_back(p.name, *text);
        events.push_back(std::move(e));
    }
    void setUserId(std::string_view) override {}
    void setUserProperty(std::string_view, std::string_view) override {}
};

// Every BehaviorInventoryEvent raised on the bus while it is subscribed.
class BusRecorder : public engine::IBusListener<BehaviorInventoryEvent> {
public:
    BusRecorder() { engine::EventBus::Subscribe<BehaviorInventoryEvent>(this); }
    ~BusRecorder() override { engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(this); }
    std::vector<BehaviorInventoryEvent> events;
    void OnBusEvent(const BehaviorInventoryEvent& e) override { events.push_back(e); }
};

class HubTest : public data_test::DataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The configured starting record: chapter 1, hero "Knight" at level 1, 100 coins.
    static GameData startingRecord();

    // A manager wired like the configured game; its start-up runs inside this call.
    GameManager& startManager(const std::string& name = "GameManager");

    engine::SaveStore& store() { return engine::SaveStore::current(); }
    // What the store holds under "MainGame" (a default record when nothing is stored).
    GameData saved();
    GameData& live() { return record->value(); }
    Inventory& mainInventory() { return *live().mainGameInventory; }

    BaseItem* coin = nullptr;
    BaseItem* gem = nullptr;
    BaseItem* energy = nullptr;
    BaseItem* star = nullptr;

    GlobalVariables* hub = nullptr;
    GameDataVariable* record = nullptr;
    engine::SharedVariable<int>* currentChapter = nullptr;
    engine::SharedVariable<int>* currentSelectChapter = nullptr;
    engine::SharedVariable<int>* currentWave = nullptr;
    engine::SharedVariable<int>* countChestS = nullptr;
    engine::SharedVariable<int>* countChestGold = nullptr;
    engine::SharedVariable<std::string>* chooseCharacter = nullptr;
    engine::SharedVariable<std::string>* selectCharacter = nullptr;
    InventoryVariable* mainGameInventory = nullptr;
    CharacterInstanceSaveVariable* battleHero = nullptr;
    Trovek::LevelData* levels = nullptr;
    RecordingAnalytics* analytics = nullptr;

private:
    template <class T>
    T& variable(const std::string& name) {
        return assets().create<T>(name);
    }
};

}  // namespace hub_test
