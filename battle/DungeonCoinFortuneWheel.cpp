/*
 * Builds the wheel from the mine's prizes and carries one spin from showing to claim. Slices and
 * reward views are made in the order of fortuneRewards, so a single index names the prize, its
 * slice and its view. The fortune event calls Show, the wheel's onFinish calls FinishSpin with the
 * drawn index, and the claim ends in ClaimPrize, which lets the battle go on. The offered_ flag
 * bars a second result between the draw and the claim.
 */
#include "battle/DungeonCoinFortuneWheel.h"

#include <algorithm>
#include <string>

#include "battle/DungeonMineConfig.h"
#include "battle/GameBattleManager.h"
#include "data/GlobalVariables.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/ItemPackage.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/SpinWheel.h"
#include "framework/ui/UIElement.h"
#include "heroes/InventoryVariable.h"
// The prize is offered in the reward popup of the HUD, reached through its plain record.
#include "home/GlobalRewardEvent.h"

namespace Trovek {

// The configuration wired in the scene wins over the global instance; the result is null when
// neither exists.
DungeonMineConfig* DungeonCoinFortuneWheel::Config() const {
    if (DungeonMineConfig* own = config.get()) return own;
    return DungeonMineConfig::Instance().get();
}

UIElement* DungeonCoinFortuneWheel::Panel() {
    if (auto* own = getComponent<UIElement>()) return own;
    return sceneObject().getComponentInChildren<UIElement>(true);
}

void DungeonCoinFortuneWheel::SetStartButton(bool on) {
    SpinWheel* wheel = wheelManager.get();
    if (engine::Button* start = wheel ? wheel->startButton.get() : nullptr) start->interactable(on);
}

std::vector<ItemWithQuantity> DungeonCoinFortuneWheel::Prize(const DungeonCoinFortuneReward& entry) {
    // A reward that is no package, or has no item, is paid as the single line it is.
    const auto* package = dynamic_cast<const ItemPackage*>(entry.reward.item.get());
    if (!package) return {entry.reward};
    std::vector<ItemWithQuantity> collected;
    for (int i = 0; i < entry.reward.quantity; ++i)
        for (const ItemTreasureInfo& drop : package->Extract()) {
            // Lines are merged by item: if two openings drop 5 and then 3 of the same item, the
            // result is one line of 8.
            auto same = std::find_if(collected.begin(), collected.end(),
                                     [&](const ItemWithQuantity& line) { return line.item == drop.item; });
            if (same != collected.end()) same->quantity += drop.quantity;
            else collected.push_back(drop.ToItemWithQuantity());
        }
    return collected;
}

void DungeonCoinFortuneWheel::onStart() {
    DungeonMineConfig* mine = Config();
    SpinWheel* wheel = wheelManager.get();
    // Returning before built_ is set lets the next Show try the build again.
    if (!mine || !wheel) {
        engine::Log::error("DungeonCoinFortuneWheel: no mine configuration or no spin wheel; the wheel pays nothing");
        return;
    }
    std::vector<std::shared_ptr<ItemWithQuantity>> lines;
    // The build can run twice, since Show calls it when the event comes before the engine's own
    // start. Clearing first keeps the slices from doubling, and the contains test below keeps
    // FinishSpin registered once.
    wheel->ClearSlices();
    for (const DungeonCoinFortuneReward& entry : mine->fortuneRewards) {
        // The views get their own copy of each reward, not a pointer into the configuration.
        lines.push_back(std::make_shared<ItemWithQuantity>(entry.reward));
        wheel->AddSlice(entry.rate);
    }
    if (!wheel->onFinish.contains(this, &DungeonCoinFortuneWheel::FinishSpin))
        wheel->onFinish.add(this, &DungeonCoinFortuneWheel::FinishSpin);
    DataSource(std::move(lines));
    built_ = true;
}

void DungeonCoinFortuneWheel::Show() {
    if (!built_) onStart();
    offered_ = false;
    if (UIElement* panel = Panel()) panel->show();
    SetStartButton(true);
    // The battle must go on even when no spin can be made.
    SpinWheel* wheel = wheelManager.get();
    // A trial draw: only whether it succeeds matters here, its result is dropped.
    if (!wheel || !SpinWheel::Draw(wheel->slices)) {
        engine::Log::error("DungeonCoinFortuneWheel: nothing can be drawn; the battle goes on without a prize");
        // An empty claim adds nothing but still closes the panel and moves the battle on.
        ClaimPrize({});
    }
}

void DungeonCoinFortuneWheel::FinishSpin(int index) {
    DungeonMineConfig* mine = Config();
    if (offered_ || !mine || index < 0 || index >= static_cast<int>(mine->fortuneRewards.size())) {
        engine::Log::error("DungeonCoinFortuneWheel: spin result " + std::to_string(index) + " ignored");
        return;
    }
    // Set before the claim can run, because ClaimPrize clears it and the path without a popup
    // claims inside this very call. Set afterwards, the flag would stay on and block the next
    // result.
    offered_ = true;
    SetStartButton(false);
    // A package is opened once, here. The popup and the claim share these lines, so what is shown
    // is what is paid.
    const std::vector<ItemWithQuantity> lines = Prize(mine->fortuneRewards[static_cast<size_t>(index)]);
    if (index < static_cast<int>(items.size()))
        if (ItemRewardUI* view = items[static_cast<size_t>(index)].get()) view->show(true);

    // The claim may run long after this call returns, so it keeps its own copy of the lines and
    // tests its handle to the wheel before using it.
    const engine::Ref<DungeonCoinFortuneWheel> self(this);
    auto claim = [self, lines] {
        if (DungeonCoinFortuneWheel* wheel = self.get()) wheel->ClaimPrize(lines);
    };
    if (engine::EventBus::SubscriberCount<GlobalRewardEvent>() == 0) {
        engine::Log::error("DungeonCoinFortuneWheel: no reward popup; the prize is claimed at once");
        claim();
        return;
    }
    engine::EventBus::Raise(GlobalRewardEvent{Title, claim, lines, std::nullopt});
}

void DungeonCoinFortuneWheel::ClaimPrize(const std::vector<ItemWithQuantity>& lines) {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    // Without a hub or a mine inventory variable the lines are dropped, yet the panel still closes
    // and the battle goes on.
    if (auto* loot = hub ? hub->mineInventory.get() : nullptr) {
        // The mine loot may not exist yet; the first claim creates it.
        if (!loot->value()) loot->value(std::make_shared<Inventory>());
        for (const ItemWithQuantity& line : lines)
            if (line.item && line.quantity > 0) loot->value()->AddItem(line.item.get(), line.quantity);
    }
    offered_ = false;
    if (UIElement* panel = Panel()) panel->close();
    if (GameBattleManager* battle = GameBattleManager::Instance().get()) battle->Next();
}

void DungeonCoinFortuneWheel::onEnable() {
    if (auto* event = rollFortune.get()) event->raised.add(this, &DungeonCoinFortuneWheel::Show);
}

void DungeonCoinFortuneWheel::onDisable() {
    if (auto* event = rollFortune.get()) event->raised.remove(this, &DungeonCoinFortuneWheel::Show);
}

void DungeonCoinFortuneWheel::onDestroy() {
    // Removed here and not in onDisable because onStart adds it: the registration outlasts a
    // disabled spell, unlike that of the fortune event.
    if (SpinWheel* wheel = wheelManager.get()) wheel->onFinish.remove(this, &DungeonCoinFortuneWheel::FinishSpin);
}

void DungeonCoinFortuneWheel::describe(engine::FieldList<DungeonCoinFortuneWheel>& f) {
    // This field and itemTemplate are inherited from BaseBox.
    f.field("attachMent", &DungeonCoinFortuneWheel::attachMent);
    f.field("itemTemplate", &DungeonCoinFortuneWheel::itemTemplate);
    f.field("config", &DungeonCoinFortuneWheel::config);
    f.field("wheelManager", &DungeonCoinFortuneWheel::wheelManager);
    f.field("rollFortune", &DungeonCoinFortuneWheel::rollFortune);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::DungeonCoinFortuneWheel);
