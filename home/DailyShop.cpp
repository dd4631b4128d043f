/*
 * Turns the configured shop rules into a saved row of entries and shows that row in the cells.
 * shopInfoSave is the working copy of the save: onEnable() loads it, roll() replaces it, sold()
 * flags one entry in it, and UpdateView() hands it to the cells. Enabling the panel may call
 * roll() directly, while a finished video goes through Init(), which also raises the reroll count.
 * The cells report back through two handlers hooked in onCreate(), one that saves the sold flag
 * and one that redraws.
 */
#include "home/DailyShop.h"

#include "data/GameConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "heroes/PurchaseSave.h"
#include "home/ButtonBuy.h"
#include "home/DailyShopConfig.h"
#include "home/RewardedVideo.h"

namespace {

constexpr const char* RowKey = "DailyShop";
constexpr const char* CountKey = "FreeDailyRefresh";
constexpr const char* TimeKey = "FreeDailyRefreshTime";

// The stamp, the day check and the countdown all read this one clock, so the countdown runs out at
// the moment the day check starts to see a new day.
engine::DateTime deviceNow() { return engine::World::current().deviceClock().now(); }

}  // namespace

const DailyShopConfig* DailyShop::config() {
    const GameConfig* game = GameConfig::Instance().get();
    return game ? game->dailyShopConfig.get() : nullptr;
}

int DailyShop::CountFree() const { return PurchaseSave::Get(CountKey, 0); }
void DailyShop::CountFree(int value) { PurchaseSave::Set(CountKey, value); }
// Without a stamp this gives the earliest date, 1 January, so a fresh save sees a new day except
// on that date, where onEnable()'s row-length check takes over.
engine::DateTime DailyShop::LastTimeFree() const { return PurchaseSave::Get(TimeKey, engine::DateTime::minValue()); }
void DailyShop::LastTimeFree(engine::DateTime value) { PurchaseSave::Set(TimeKey, value); }

// At 22:30:00 this gives 5400; at exactly 00:00:00 it gives a full 86400, so the result is never
// 0.
double DailyShop::GetSecondsUntilMidnight() const {
    const engine::DateTime now = deviceNow();
    return (now.date().addDays(1) - now).totalSeconds();
}

bool DailyShop::roll() {
    const DailyShopConfig* settings = config();
    if (!settings) {
        engine::Log::error("DailyShop: the game configuration has no daily-shop settings; nothing to sell");
        return false;
    }
    // The row is built aside and moved in only once each cell has its entry, so a cell that fails
    // halfway leaves the shown row and the save untouched.
    std::vector<ShopElementShop> row;
    for (size_t i = 0; i < items.size(); ++i) {
        std::optional<ShopElementShop> entry = settings->GetItemShopSlot(static_cast<int>(i));
        if (!entry) return false;
        row.push_back(std::move(*entry));
    }
    shopInfoSave = std::move(row);
    PurchaseSave::Set(RowKey, shopInfoSave);
    LastTimeFree(deviceNow());
    return true;
}

void DailyShop::Init() {
    PurchaseSave::Commit([&] {
        // A failed roll costs no reroll.
        if (roll()) CountFree(CountFree() + 1);
    });
}

void DailyShop::UpdateView() {
    if (shopInfoSave.empty()) return;
    const DailyShopConfig* settings = config();
    // Without settings nothing is allowed, which turns the button off. With 3 allowed and 1 used
    // the label reads "Refresh(2)"; from 3 used on it reads plain "Refresh".
    const int allowed = settings ? settings->countAds : 0;
    const int used = CountFree();
    const int left = allowed - used;
    if (engine::Text* text = countFreeText.get())
        text->text(left <= 0 ? std::string("Refresh") : "Refresh(" + std::to_string(left) + ")");
    countDown = true;
    if (engine::Button* button = btnRefresh.get()) button->interactable(used < allowed);
    // Stops at the shorter of the two, because a row kept after a failed roll may not match the
    // number of cells.
    for (size_t i = 0; i < items.size() && i < shopInfoSave.size(); ++i)
        if (ItemShop* cell = items[i].get()) cell->SetDataShopShave(shopInfoSave[i]);
}

void DailyShop::Refresh() {
    const DailyShopConfig* settings = config();
    if (!settings || CountFree() >= settings->countAds) return;
    // The callback holds a reference instead of `this`, since the panel may be gone by the time
    // the video reports.
    engine::Ref<DailyShop> self(this);
    RewardedVideo::Show(
        [self] {
            DailyShop* shop = self.get();
            const DailyShopConfig* current = config();
            // The day's rerolls may have been used while the video played.
            if (!shop || !current || shop->CountFree() >= current->countAds) return;
            shop->Init();
            shop->UpdateView();
        },
        Placement, *this);
}

void DailyShop::sold(size_t cell) {
    if (cell >= shopInfoSave.size()) return;
    shopInfoSave[cell].sold = true;
    PurchaseSave::Set(RowKey, shopInfoSave);
}

void DailyShop::onCreate() {
    if (const DailyShopConfig* settings = config()) {
        const GameConfig* game = GameConfig::Instance().get();
        for (const engine::DataError& e :
             settings->Check(engine::AssetDatabase::current().fileOf(*game), "/dailyShopConfig"))
            engine::Log::error(std::string("DailyShop: ") + e.what());
    }
    for (size_t i = 0; i < items.size(); ++i) {
        ItemShop* cell = items[i].get();
        if (!cell) {
            engine::Log::error("DailyShop \"" + sceneObject().name() + "\": cell " + std::to_string(i) + " is not set");
            continue;
        }
        // `i` is captured by value, so each cell flags its own entry; the last argument names the
        // owner by which onDestroy() removes the handler.
        cell->onBuySaving.add([this, i] { sold(i); }, this);
        cell->onBuySuccess.add([this] { UpdateView(); }, this);
    }
}

void DailyShop::onEnable() {
    shopInfoSave = PurchaseSave::Get(RowKey, std::vector<ShopElementShop>{});
    if (engine::Button* button = btnRefresh.get())
        if (!button->onClick.contains(this, &DailyShop::Refresh)) button->onClick.add(this, &DailyShop::Refresh);
    // Both flags are worked out before the commit, because roll() overwrites the stamp and the row
    // they come from. Compared afterwards, the stamp would already be today's and the old count
    // would stay.
    const bool newDay = LastTimeFree().dayOfYear() != deviceNow().dayOfYear();
    const bool misfit = shopInfoSave.size() != items.size();
    if (newDay || misfit)
        PurchaseSave::Commit([&] {
            // The daily roll is no video reroll; a row that no longer fits its cells is
            // rolled again without touching the day's count.
            if (roll() && newDay) CountFree(0);
        });
    UpdateView();
}

void DailyShop::onDisable() {
    if (engine::Button* button = btnRefresh.get()) button->onClick.remove(this, &DailyShop::Refresh);
}

void DailyShop::onUpdate() {
    if (!countDown) return;
    if (engine::Text* text = countDownFreeText.get()) text->text(FormatCountDown(GetSecondsUntilMidnight()));
}

void DailyShop::onDestroy() {
    // The handlers capture `this`, so a cell that outlives the shop must not keep them.
    for (const engine::Ref<ItemShop>& ref : items)
        if (ItemShop* cell = ref.get()) {
            cell->onBuySaving.removeAll(this);
            cell->onBuySuccess.removeAll(this);
        }
}

void DailyShop::describe(engine::FieldList<DailyShop>& f) {
    f.field("items", &DailyShop::items);
    f.field("countFreeText", &DailyShop::countFreeText);
    f.field("countDownFreeText", &DailyShop::countDownFreeText);
    f.field("btnRefresh", &DailyShop::btnRefresh);
}

ENGINE_KIND(DailyShop);
