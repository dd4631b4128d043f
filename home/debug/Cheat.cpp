/*
 * Backs a debug popup that opens after repeated taps and offers actions on currency, the board,
 * waves and the clock. The actions look up the managers they need on every call and do nothing
 * when a required one is absent, so the battle actions have no effect without a running battle.
 * Typed numbers pass through one helper, and each action decides what to do with values out of
 * range. The attribution toggle is the one control subscribed here; its state is kept in the
 * preferences.
 */
#include "home/debug/Cheat.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "battle/EnemySpawner.h"
#include "battle/GameBattleManager.h"
#include "battle/InteractableObjectManager.h"
#include "battle/WeaponConfig.h"
#include "battle/WeaponUIHandler.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/InventoryUltis.h"
#include "engine/core/EventBus.h"
#include "engine/data/Kinds.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/PreferenceStore.h"
#include "framework/StringUtils.h"

namespace {

using Sabrel::UI::Battle::InteractableObjectType;
using Sabrel::UI::Battle::WeaponConfig;

// A grant that would pass the int range stops at its top instead of wrapping.
int plus(int held, int amount) {
    // The sum is formed in 64 bits, because an int addition would overflow before it could be
    // compared. Holding 2147483000 and adding 1000 gives 2147484000, which is cut to 2147483647.
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{held} + amount, INT_MAX));
}

// A missing field reads as 0, which SpawnSlot() turns into the largest slot and JumpWave() into
// wave 1.
int typed(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* input = field.get();
    return input ? StringUtils::toInt(input->text()) : 0;
}

}  // namespace

void Cheat::Click() {
    // If TapsToOpen were 5, taps 1 to 4 would return here and tap 5 would open the popup. The
    // count is not reset on opening, so every later tap opens it again.
    if (++tapCount < TapsToOpen) return;
    if (UIElement* popup = mainPopup.get()) popup->show();
    if (engine::Text* token = attributionToken.get())
        if (auto attribution = engine::PlatformServices::attribution()) token->text(attribution->appToken());
}

void Cheat::AddStar() {
    if (GlobalVariables* hub = GlobalVariables::Instance().get()) hub->Star(plus(hub->Star(), 1000));
}

void Cheat::AddCoin() {
    if (GlobalVariables* hub = GlobalVariables::Instance().get()) hub->SetCoin(plus(hub->Coin(), 100000), "Cheat");
}

void Cheat::AddGem() {
    if (GlobalVariables* hub = GlobalVariables::Instance().get()) hub->SetGem(plus(hub->Gem(), 10000), "Cheat");
}

void Cheat::ClearWeapon() {
    if (auto board = Trovek::InteractableObjectManager::Instance()) board->ReleaseObjects();
}

void Cheat::SpawnWeapon() {
    auto board = Trovek::InteractableObjectManager::Instance();
    if (!board) return;
    // Typing 12 gives the id "Weapon12". With no field the id is just "Weapon".
    const std::string id = "Weapon" + (inputFieldWeaponID ? inputFieldWeaponID->text() : std::string());
    // The override is queued before the spawn request so that it is in place when the weapon is
    // created. An id that finds no weapon queues nothing, and the spawn below goes ahead without
    // an override.
    if (const GameDatabase* database = GameDatabase::Instance().get())
        if (WeaponConfig* weapon = database->GetItem<WeaponConfig>(id))
            Trovek::WeaponUIHandler::overrideWeapon.push_back(weapon);
    board->InstantiateImmediatelyIO(0, 0, Trovek::InteractableObjectData{1, InteractableObjectType::WeaponCommon, 0},
                                    0);
}

void Cheat::SpawnSlot() {
    auto board = Trovek::InteractableObjectManager::Instance();
    if (!board) return;
    const int size = typed(slot);
    // 1 and 2 select their own slot types; every other input, including 0 and negative numbers,
    // becomes Slot3.
    const InteractableObjectType type = size == 1   ? InteractableObjectType::Slot1
                                        : size == 2 ? InteractableObjectType::Slot2
                                                    : InteractableObjectType::Slot3;
    board->InstantiateImmediatelyIO(0, 0, Trovek::InteractableObjectData{0, type, 0}, 0);
}

// Waves are numbered from 1 here: in a battle of 10 waves, typing 0 jumps to wave 1 and typing 25
// jumps to wave 10.
void Cheat::JumpWave() {
    auto battle = Trovek::GameBattleManager::Instance();
    auto spawner = Trovek::EnemySpawner::Instance();
    // An empty wave list has to be turned away: std::clamp would get a lower bound of 1 and an
    // upper bound of 0, which is undefined behaviour.
    if (!battle || !spawner || spawner->waves.empty()) return;
    battle->KillAll();
    // A wave the battle does not have would leave the runner past its list.
    spawner->JumpWave(std::clamp(typed(indexWave), 1, static_cast<int>(spawner->waves.size())));
}

void Cheat::PassWave() {
    auto battle = Trovek::GameBattleManager::Instance();
    auto spawner = Trovek::EnemySpawner::Instance();
    if (!battle || !spawner) return;
    battle->KillAll();
    spawner->NextWave();
}

void Cheat::PassChapter() {
    auto battle = Trovek::GameBattleManager::Instance();
    auto spawner = Trovek::EnemySpawner::Instance();
    if (!battle || !spawner) return;
    battle->KillAll();
    spawner->NextChapter();
}

void Cheat::Add1Hour() { moveClock(engine::TimeSpan::fromHours(1), true); }
void Cheat::ADDDay() { moveClock(engine::TimeSpan::fromDays(1), true); }
void Cheat::Add1Week() { moveClock(engine::TimeSpan::fromDays(7), false); }

// The shift is added to the offset already stored, so two calls of Add1Hour() put the clock two
// hours ahead. The offset is written before either notification goes out, so listeners that read
// it see the new time.
void Cheat::moveClock(engine::TimeSpan by, bool withInventory) {
    TrovekUtility::AdditionTime(TrovekUtility::AdditionTime() + by);
    Inventory* inventory = nullptr;
    if (withInventory)
        if (const GlobalVariables* hub = GlobalVariables::Instance().get()) inventory = hub->MainGameInventory();
    // The inventory is null for the week jump and when there are no global variables, so listeners
    // have to accept an event without one.
    engine::EventBus::Raise(BehaviorInventoryEvent{inventory, 0, nullptr, BehaviorType::Normal});
    InventoryUltis::onInventoryChangeEvent.invoke(BehaviorInventoryEvent{});
}

void Cheat::ChangeAttributionEnvironment(bool value) {
    // Stored as 1 or 0; onCreate() compares with 1 and takes a missing entry as off.
    engine::PreferenceStore::current().setInt(engine::IAttributionService::SandboxPreferenceKey, value ? 1 : 0);
}

void Cheat::onCreate() {
    // Setting the toggle without notifying shows the stored choice without treating it as a user
    // change that would be written back.
    if (engine::Toggle* toggle = attributionSandbox.get())
        toggle->setIsOnWithoutNotify(
            engine::PreferenceStore::current().getInt(engine::IAttributionService::SandboxPreferenceKey, 0) == 1);
}

void Cheat::onEnable() {
    if (engine::Toggle* toggle = attributionSandbox.get())
        toggle->onValueChanged.add(this, &Cheat::ChangeAttributionEnvironment);
}

void Cheat::onDisable() {
    if (engine::Toggle* toggle = attributionSandbox.get())
        toggle->onValueChanged.remove(this, &Cheat::ChangeAttributionEnvironment);
}

void Cheat::describe(engine::FieldList<Cheat>& f) {
    f.field("mainPopup", &Cheat::mainPopup);
    f.field("inputFieldWeaponID", &Cheat::inputFieldWeaponID);
    f.field("slot", &Cheat::slot);
    f.field("indexWave", &Cheat::indexWave);
    f.field("attributionToken", &Cheat::attributionToken);
    f.field("attributionSandbox", &Cheat::attributionSandbox);
}

ENGINE_KIND(Cheat);
