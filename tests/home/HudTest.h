#pragma once
// Fixture for the HUD and the reward popup: the game's content with its game manager and
// HUD template started on a save store (in memory unless a test opens a file), analytics
// kept in memory, and two test items of the "Currency" category: "Ore" of base rank 3 and
// "Helmet" of base rank 2. A warning or error logged fails the test unless it clears the
// log after checking it.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GlobalVariables.h"
#include "data/HubTest.h"
#include "data/inventory/BaseItem.h"
#include "data/inventory/Inventory.h"
#include "engine/core/EventBus.h"
#include "engine/scene/SceneObject.h"
#include "home/GlobalHUD.h"
#include "home/GlobalRewardEvent.h"
#include "home/GlobalRewardPanel.h"
#include "home/InventorySlotDisplay.h"
#include "home/ShowToastEvent.h"
#include "support/WorldTest.h"

namespace hud_test {

using RPG::Scripts::Inventory::BaseItem;
using hub_test::RecordingAnalytics;

// The toasts shown while it lives, in order.
class Toasts : public engine::IBusListener<ShowToastEvent> {
public:
    Toasts() { engine::EventBus::Subscribe<ShowToastEvent>(this); }
    ~Toasts() override { engine::EventBus::Unsubscribe<ShowToastEvent>(this); }
    std::vector<std::string> shown;
    void OnBusEvent(const ShowToastEvent& e) override { shown.push_back(e.toastString); }
};

class HudTest : public testing_support::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the content and adds the test items (again after a World::reset).
    void loadContent();
    // The game manager and the HUD, started; one frame runs.
    void start();
    // Home booted as a player sees it past the first launch (which goes straight into a
    // battle) and the equipment tutorial (which opens the equipment page itself).
    void bootHome();

    GlobalVariables& hub();
    GameData& record();
    Inventory& inventory();
    BaseItem& item(const std::string& id);
    GlobalHUD& hud();
    GlobalRewardPanel& popup();
    InventorySlotDisplay& counter(const std::string& id);
    // A part of the HUD by path ("RewardPopup/Panel/Title").
    engine::SceneObject& part(const std::string& path);

    // "Coin 150" per cell the popup shows, in list order (the frame's sprite for ranked items:
    // "Helmet 1 RankFrame2").
    std::vector<std::string> shownLines();
    // A GlobalRewardEvent on the bus.
    static void raise(const std::string& title, std::vector<ItemWithQuantity> items,
                      std::optional<std::string> placement, std::function<void()> claimAction = {});
    // What the store holds under "MainGame".
    GameData saved();
    // Units of every equipment item of the database held in that inventory (chests draw
    // from all of them).
    static int equipmentHeld(const Inventory& inventory);

    BaseItem* ore = nullptr;
    BaseItem* helmet = nullptr;
    engine::SceneObject* hudObject = nullptr;
    RecordingAnalytics* analytics = nullptr;
};

// HudTest on a save database in a fresh folder of its own (named after `prefix`), so a test
// can end a run and reopen the store as the next run of the game would.
class FileStoreHudTest : public HudTest {
protected:
    explicit FileStoreHudTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override;
    void TearDown() override;
    void reopen();

    std::filesystem::path folder_;

private:
    std::string prefix_;
};

}  // namespace hud_test
