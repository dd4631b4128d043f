#pragma once
// The daily shop: a row of shop cells whose entries are rolled once a day of the device's
// local clock (the game clock's offset does not count) and kept under "DailyShop" until the
// next roll; each entry is bought once, then shows sold. A rewarded video rerolls the whole
// row, countAds times a day.
//
// Opening (each time the panel is enabled): the saved row is read; on a new day of the year
// (the year is not compared) it is rolled and the day's rerolls start again at 0; a row that
// is missing or whose length is not the number of cells (a fresh save on 1 January, a
// changed layout) is rolled too, without touching the reroll count. Then the view.
//
// Refresh (the reroll button): refused once the day's rerolls are used, both before the
// video and when it reports; otherwise the row is rolled and the count goes up.
//
// A buy is the cell's own; its sold flag is saved in the purchase's own write, with the
// payment and the reward popup's pending lines.
//
// Save keys: "DailyShop" (the row), "FreeDailyRefresh" (rerolls used today),
// "FreeDailyRefreshTime" (time of the last roll, device clock).

#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/ItemShop.h"
#include "home/ShopElementShop.h"

class DailyShopConfig;

class DailyShop : public engine::Component {
public:
    static constexpr const char* Placement = "DailyShop";

    std::vector<engine::Ref<ItemShop>> items;
    engine::Ref<engine::Text> countFreeText;
    engine::Ref<engine::Text> countDownFreeText;
    engine::Ref<engine::Button> btnRefresh;
    std::vector<ShopElementShop> shopInfoSave;
    bool countDown = false;

    // A new row (one entry per cell), saved, stamped now; counts as a reroll.
    void Init();
    void UpdateView();
    void Refresh();

    int CountFree() const;
    void CountFree(int value);
    engine::DateTime LastTimeFree() const;
    void LastTimeFree(engine::DateTime value);
    double GetSecondsUntilMidnight() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

    static void describe(engine::FieldList<DailyShop>& f);

private:
    static const DailyShopConfig* config();
    // Rolls and saves the row and its time; false (nothing changed) when a cell cannot roll.
    bool roll();
    void sold(size_t cell);
};
