/*
 * Each controller does its whole job in OnStart. Four of them pass one request to the current
 * ICardBoard, found through a shared lookup that logs the card's name when it returns null, so a
 * caller only has to test the pointer. The experience card needs no board and works on the save
 * record instead.
 */
#include "battle/cards/BoardCards.h"

#include "battle/cards/CardText.h"
#include "battle/cards/ICardBoard.h"
#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"

namespace {
Trovek::ICardBoard* Board(const char* card) {
    Trovek::ICardBoard* board = Trovek::ICardBoard::Current();
    if (!board) engine::Log::warning(std::string(card) + ": no weapon board in this battle; the card does nothing");
    return board;
}
}  // namespace

void UpLevelWeapon::OnStart() {
    Trovek::ICardBoard* board = Board("UpLevelWeapon");
    const int placed = board ? board->PlacedWeaponCount() : 0;
    // Zero covers both a missing board and a board with nothing placed, so the random index below
    // is drawn from a range that holds at least one weapon.
    if (placed <= 0) return;
    board->UpgradePlacedWeapon(engine::Random::range(0, placed));
}

void SaleRoll::OnStart() {
    if (Trovek::ICardBoard* board = Board("SaleRoll")) board->AddSale(sale);
}

// The discount is held as a fraction: 0.25 is shown as "25".
std::string SaleRoll::ToString() const { return Trovek::CardNumber(sale * 100.0f); }

void SaleRoll::describe(engine::FieldList<SaleRoll>& f) {
    f.base<BaseUseItemController<SaleRoll>>();
    f.field("sale", &SaleRoll::sale);
}

void AddExp::OnStart() {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    GameData* save = hub ? hub->Record() : nullptr;
    const auto& slot = SlotInventory();
    if (!save || !slot) return;
    // One point for each unit in the slot, so a stack of 40 adds 40.
    save->exp += static_cast<float>(slot->quantity);
    // Announced on the record's variable, which saves it.
    if (auto* variable = hub->gameDataVariable.get()) variable->RaiseChanged();
}

void AddSlot::OnStart() {
    if (Trovek::ICardBoard* board = Board("AddSlot")) board->QueueAddMore(Trovek::ICardBoard::Slot2);
}

void AddWeapon::OnStart() {
    if (Trovek::ICardBoard* board = Board("AddWeapon")) board->QueueWeaponLevel(2);
}

ENGINE_KIND(UpLevelWeapon);
ENGINE_KIND(SaleRoll);
ENGINE_KIND(AddExp);
ENGINE_KIND(AddSlot);
ENGINE_KIND(AddWeapon);
