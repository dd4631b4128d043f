/*
 * Runs the weapon board: it turns offers into pieces, places them on cells, evicts what they
 * cover, merges equal weapons and keeps the battle inventory in step. The shared state sits in the
 * manager: the list of pieces, the pieces by configuration ID and one link per cell. A placement
 * changes links, slot states, the piece's own cells and its inventory entry together, and a detach
 * undoes all four. A drop tries a merge first, then a video request or a plain placement, and then
 * has the unplaced pieces rearranged.
 */
#include "battle/WeaponUIHandler.h"

#include <algorithm>
#include <limits>

#include "battle/BoardContentCheck.h"
#include "battle/BoardServices.h"
#include "battle/EquipWeaponConfigEvent.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/InteractableObjectManager.h"
#include "battle/LayoutControl.h"
#include "battle/RewardAdsEvent.h"
#include "battle/ScriptableEventWeaponConfig.h"
#include "battle/SlotManager.h"
#include "battle/WeaponUI.h"
#include "combat/fighter/Character.h"
#include "data/GameDatabase.h"
#include "data/GlobalVariables.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/ItemInstance.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "heroes/InventoryVariable.h"

namespace Trovek {

namespace {

using Sabrel::UI::Battle::InteractableObjectType;

// Null when the hub, its inventory variable or the inventory itself is absent. Equip then logs a
// warning, and Unequip only clears the piece's own entry.
Inventory* battleInventory() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    InventoryVariable* variable = hub ? hub->mainInventory.get() : nullptr;
    return variable ? variable->value().get() : nullptr;
}

// Without a database the list is empty, and an offer can then come only from overrideWeapon.
std::vector<WeaponUIHandler::WeaponConfig*> allWeapons() {
    if (const GameDatabase* database = GameDatabase::Instance().get())
        return database->GetItems<WeaponUIHandler::WeaponConfig>();
    return {};
}

engine::Vector3 snapOf(Vector2Int anchor) { return LayoutControl::PositionByCoordinate(anchor); }

}  // namespace

// A manager on the handler's own scene object takes precedence over the global one.
InteractableObjectManager* WeaponUIHandler::Manager() const {
    if (auto* manager = sceneObject().getComponent<InteractableObjectManager>()) return manager;
    return InteractableObjectManager::Instance().get();
}

// Picks a random unlocked root of the wanted rarity and configures the piece with its requested
// level. On false the piece has not been touched or listed, so it is still the caller's to deal
// with.
bool WeaponUIHandler::InitializeAndAddWeapon(WeaponUI& piece, InteractableObjectType type, RequireRewardVideo require,
                                             int level) {
    InteractableObjectManager* manager = Manager();
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    const int chapter = hub ? hub->CurrentChapter() : 1;
    std::vector<WeaponConfig*> unlocked, candidates;
    // A configuration with a parent is a higher level and is left out, since levels are reached
    // from the root further down.
    for (WeaponConfig* weapon : allWeapons())
        if (!weapon->parentWeapon && weapon->LevelUnlockWeapon <= chapter) {
            unlocked.push_back(weapon);
            if (weapon->Rarity == type) candidates.push_back(weapon);
        }
    // When no unlocked weapon has the wanted rarity, any unlocked one may be offered. The piece's
    // rarity can then differ from the type asked for, which is why it is configured with the
    // weapon's own.
    if (candidates.empty()) candidates = unlocked;
    WeaponConfig* config = nullptr;
    // A queued weapon is used once and goes ahead of the draw, whatever its chapter, rarity or
    // level.
    if (!overrideWeapon.empty()) {
        config = overrideWeapon.front();
        overrideWeapon.erase(overrideWeapon.begin());
    } else if (!candidates.empty()) {
        WeaponConfig* root =
            candidates[static_cast<size_t>(engine::Random::range(0, static_cast<int>(candidates.size())))];
        try {
            // A level of 5 is clamped to 3. A root that lacks the level throws, and the offer
            // falls back to the root instead of failing.
            config = root->GetWeaponLevel(std::clamp(level, 0, 3));
        } catch (const engine::Error& e) {
            engine::Log::error(std::string("WeaponUIHandler: ") + e.what() + "; its root is offered");
            config = root;
        }
    }
    if (!config) {
        engine::Log::error("WeaponUIHandler: no root weapon is unlocked at chapter " + std::to_string(chapter) +
                           "; the offer is skipped");
        return false;
    }
    piece.AssignReference(manager);
    piece.Init();
    piece.ConfigureWeapon(config, config->Rarity, require);
    const float y = manager ? manager->OriginY() : 0.0f;
    piece.sceneObject().transform().localPosition(engine::Vector3(0, y, 0));
    // Comes after ConfigureWeapon, which hides the label.
    if (config->Level() == 1) piece.ShowTextLucky();
    if (manager) {
        // The key is the ID of the exact level, so a list holds pieces of one weapon at one level.
        // The merge search depends on this.
        manager->_weaponUIByType[config->ID].emplace_back(&piece);
        manager->_listInteractableObject.emplace_back(&piece);
    }
    return true;
}

// Puts the starting weapon straight onto its fixed cells, with no drag and no check of whether it
// fits.
void WeaponUIHandler::CreateWeaponOnBattleBegin() {
    InteractableObjectManager* manager = Manager();
    if (!manager) return;
    const GameDatabase* database = GameDatabase::Instance().get();
    auto* config = database ? database->GetItem<WeaponConfig>(BoardContentCheck::StartingWeapon) : nullptr;
    if (!config) {
        engine::Log::error("WeaponUIHandler: no starting weapon \"Weapon21\"");
        return;
    }
    // Taken only once the configuration is found, so a failed lookup uses up no piece.
    WeaponUI* piece = manager->TakeWeaponPiece();
    if (!piece) return;
    piece->AssignReference(manager);
    piece->Init();
    piece->ConfigureWeapon(config, config->Rarity, RequireRewardVideo::None);
    piece->sceneObject().transform().localPosition(engine::Vector3(0, manager->OriginY(), 0));
    manager->_weaponUIByType[config->ID].emplace_back(piece);
    manager->_listInteractableObject.emplace_back(piece);
    // The snap position and the two cells are given separately and neither is worked out from the
    // other, so a change to one needs a matching change to the other.
    AttachWeaponToSlot(*piece, engine::Vector3(-150, -150, 0),
                       {BoardContentCheck::StartingCells[0], BoardContentCheck::StartingCells[1]});
    manager->RearrangeUnassignedWeapon();
}

void WeaponUIHandler::OnWeaponPickup(WeaponUI& piece) {
    // A placed piece's cells link to the piece itself, so this takes it off the board along with
    // its inventory entry. A piece without valid cells frees nothing.
    DetachWeaponsFromAllSlots(piece.CurrentAttachSlot);
    if (SlotManager* slots = Manager() ? Manager()->GetSlotManager() : nullptr) {
        slots->UnhighlightAllSlotByIndex(piece.CurrentHighlightSlot);
        slots->DetachWeaponFromAllSlotByIndex(piece.CurrentAttachSlot);
    }
    // The held piece moves under the pickup holder until OnWeaponDrop moves it back.
    if (_pickupInteractableObjectHolder)
        piece.sceneObject().transform().setParent(_pickupInteractableObjectHolder.get(), true);
}

void WeaponUIHandler::OnWeaponDrag(std::vector<int>& highlight, Vector2Int coordinate,
                                   const std::vector<Vector2Int>& offsets) {
    SlotManager* slots = Manager() ? Manager()->GetSlotManager() : nullptr;
    if (!slots) return;
    // The old cells are cleared before the new ones are lit. The two shapes can overlap, and the
    // other order would put out cells just highlighted.
    slots->UnhighlightAllSlotByIndex(highlight);
    if (highlight.size() < offsets.size()) highlight.resize(offsets.size(), -1);
    for (size_t i = 0; i < offsets.size(); ++i) {
        // Each offset is added to the coordinate under the piece: offsets (0, 0) and (1, 0) at (2,
        // 1) light the cells (2, 1) and (3, 1).
        const int index = LayoutControl::IndexByCoordinate(coordinate + offsets[i]);
        slots->HighlightSlotByIndex(index);
        highlight[i] = index;
    }
}

// Places the piece with its first coordinate at the anchor if its shape fits there, and otherwise
// cancels the placement. Callers rearrange the unplaced pieces afterwards, which includes those
// evicted here.
void WeaponUIHandler::attachIfFits(WeaponUI& piece, Vector2Int anchor) {
    SlotManager* slots = Manager() ? Manager()->GetSlotManager() : nullptr;
    WeaponConfig* config = piece.GetWeaponConfig();
    std::vector<int> cells(config ? config->SlotCoordinate.size() : 0, -1);
    if (slots && config && slots->CheckSlotToAttach(anchor, config->SlotCoordinate, cells)) {
        // Eviction has to come before the piece is linked. Afterwards it would find the new piece
        // in the links and take it straight off again.
        DetachWeaponsFromAllSlots(cells);
        AttachWeaponToSlot(piece, snapOf(anchor), cells);
    } else {
        piece.CancelPlacement();
    }
}

// Brings the cells back in line with the link table: a linked cell that is not Filled is set to
// it, and a cell without a link is left alone.
void WeaponUIHandler::refillLinkedCells() {
    InteractableObjectManager* manager = Manager();
    SlotManager* slots = manager ? manager->GetSlotManager() : nullptr;
    if (!slots) return;
    for (size_t i = 0; i < manager->_weaponSlotLinks.size(); ++i)
        if (manager->_weaponSlotLinks[i].WeaponUI)
            if (Slot* slot = slots->GetSlotByID(static_cast<int>(i)); slot && slot->State() != Slot::SlotState::Filled)
                slot->ChangeSlotState(Slot::SlotState::Filled);
}

void WeaponUIHandler::OnWeaponDrop(WeaponUI& piece, const engine::Vector3& position) {
    InteractableObjectManager* manager = Manager();
    if (SlotManager* slots = manager ? manager->GetSlotManager() : nullptr)
        slots->UnhighlightAllSlotByIndex(piece.CurrentHighlightSlot);
    if (_interactableObjectHolder) piece.sceneObject().transform().setParent(_interactableObjectHolder.get(), true);
    // Un-highlighting emptied the cells of weapons the drop does not evict; they stay filled.
    struct Refill {
        WeaponUIHandler& handler;
        // The destructor runs on every way out, the early return after a merge included, and so
        // after any placement.
        ~Refill() { handler.refillLinkedCells(); }
    } refill{*this};
    // The merge is tried before placement, since placing the piece on an equal weapon would evict
    // it. A successful merge has already rearranged the pieces.
    if (HandleMergeWeapon(piece.GetWeaponConfig(), piece)) return;
    const Vector2Int anchor = LayoutControl::CoordinateByPosition(position);
    if (piece.NeedRewardAds()) {
        const engine::Ref<WeaponUI> target(&piece);
        // The video's answer may come after the piece has been released and used for another
        // offer. The references tell whether the objects still exist, and the serial whether the
        // offer is the same: if 7 was kept and the piece now has 8, the callbacks do nothing.
        const unsigned serial = piece.OfferSerial();
        const engine::Ref<WeaponUIHandler> self(this);
        const auto stillTheOffer = [target, serial] { return target && target->OfferSerial() == serial; };
        RewardAdsEvent request;
        request.onSuccess = [=] {
            if (!stillTheOffer() || !self) return;
            target->PurchaseByRewardAds();
            // The anchor is the one from the original drop, but the fit is checked again, as the
            // board may have changed since.
            self->attachIfFits(*target, anchor);
            // The drop's own refill may have run before this callback, so it is repeated here.
            self->refillLinkedCells();
            if (InteractableObjectManager* m = self->Manager()) m->RearrangeUnassignedWeapon();
        };
        request.onCancel = [=] {
            if (!stillTheOffer() || !self) return;
            if (InteractableObjectManager* m = self->Manager()) m->RearrangeUnassignedWeapon();
        };
        engine::EventBus::Raise(request);
        piece.CancelPlacement();
    } else {
        attachIfFits(piece, anchor);
    }
    if (manager) manager->RearrangeUnassignedWeapon();
}

void WeaponUIHandler::OnClickWeapon(WeaponUI& piece) {
    if (piece.NeedRewardAds()) return;
    if (showWeaponDetailEvent) showWeaponDetailEvent->raise(engine::Ref<WeaponConfig>(piece.GetWeaponConfig()));
}

// Writes every side of a placement: slot states, links, the piece's cells and its inventory entry.
// Other weapons must be off these cells already, because an existing link is simply overwritten.
void WeaponUIHandler::AttachWeaponToSlot(WeaponUI& piece, const engine::Vector3& snap, const std::vector<int>& cells) {
    InteractableObjectManager* manager = Manager();
    SlotManager* slots = manager ? manager->GetSlotManager() : nullptr;
    for (int index : cells) {
        if (slots)
            if (Slot* slot = slots->GetSlotByID(index)) slot->ChangeSlotState(Slot::SlotState::Filled);
        if (manager && index >= 0 && index < static_cast<int>(manager->_weaponSlotLinks.size()))
            manager->_weaponSlotLinks[static_cast<size_t>(index)].WeaponUI = &piece;
    }
    piece.OnWeaponAttach(snap, cells);
    // The inventory entry is made before the event goes out, so a listener that reads the
    // inventory finds the weapon there.
    Equip(piece);
    engine::EventBus::Raise(EquipWeaponConfigEvent{this, true});
}

void WeaponUIHandler::DetachWeaponsFromAllSlots(const std::vector<int>& cells) {
    InteractableObjectManager* manager = Manager();
    if (!manager) return;
    // The weapons are gathered before any is detached. OnWeaponPickup passes the piece's own cell
    // list, which detaching overwrites with -1 and which must not change during the loop.
    std::vector<WeaponUI*> evicted;
    for (int index : cells) {
        if (index < 0 || index >= static_cast<int>(manager->_weaponSlotLinks.size())) continue;
        WeaponUI* weapon = manager->_weaponSlotLinks[static_cast<size_t>(index)].WeaponUI.get();
        // A weapon covering cells 4 and 5 is met twice but detached once.
        if (weapon && std::find(evicted.begin(), evicted.end(), weapon) == evicted.end()) evicted.push_back(weapon);
    }
    for (WeaponUI* weapon : evicted) DetachWeaponFromLayout(*weapon);
}

// Undoes AttachWeaponToSlot for the whole piece, even when only one of its cells is needed by
// another weapon.
void WeaponUIHandler::DetachWeaponFromLayout(WeaponUI& piece) {
    InteractableObjectManager* manager = Manager();
    SlotManager* slots = manager ? manager->GetSlotManager() : nullptr;
    for (int index : piece.CurrentAttachSlot) {
        if (slots)
            if (Slot* slot = slots->GetSlotByID(index)) slot->ChangeSlotState(Slot::SlotState::Empty);
        if (manager && index >= 0 && index < static_cast<int>(manager->_weaponSlotLinks.size()))
            manager->_weaponSlotLinks[static_cast<size_t>(index)].WeaponUI = nullptr;
    }
    // A link left behind by an out-of-step piece would point at a pooled piece later.
    if (manager)
        for (WeaponSlotLink& link : manager->_weaponSlotLinks)
            if (link.WeaponUI.get() == &piece) link.WeaponUI = nullptr;
    // DetachSlot sets the piece's cells to -1, so the loop over them has to be finished by now.
    piece.DetachSlot();
    if (piece.SlotInventory) Unequip(piece);
}

// Adds the piece's weapon to the battle inventory. An entry the piece already holds must be
// removed first, because the new one replaces the pointer needed to remove it.
void WeaponUIHandler::Equip(WeaponUI& piece) {
    Inventory* inventory = battleInventory();
    WeaponConfig* config = piece.GetWeaponConfig();
    if (!inventory || !config) {
        engine::Log::warning("WeaponUIHandler: no battle inventory; the weapon is not equipped");
        return;
    }
    ItemInstance data;
    // Configurations count levels from 0 and inventory entries from 1, so a root is stored as 1
    // and a level 3 weapon as 4.
    data.levelItem = config->Level() + 1;
    data.isEquip = true;
    piece.SlotInventory = inventory->AddItem(config, 1, &data);
}

// The piece's entry is cleared even when there is no inventory to remove it from, so a repeated
// call returns at once. Passing false for announce keeps the event back, as an upgrade does when
// it swaps entries.
void WeaponUIHandler::Unequip(WeaponUI& piece, bool announce) {
    if (!piece.SlotInventory) return;
    if (Inventory* inventory = battleInventory()) inventory->RemoveItem(piece.SlotInventory, 1);
    piece.SlotInventory.reset();
    if (announce) engine::EventBus::Raise(EquipWeaponConfigEvent{this, false});
}

bool WeaponUIHandler::HandleMergeWeapon(WeaponConfig* config, WeaponUI& piece) {
    InteractableObjectManager* manager = Manager();
    if (!manager || !config || piece.NeedRewardAds()) return false;
    const auto found = manager->_weaponUIByType.find(config->ID);
    // The dropped piece is in this list itself, so a single entry means it has no partner.
    if (found == manager->_weaponUIByType.end() || found->second.size() <= 1) return false;
    // Only the nearest piece is considered. If it needs a video or does not overlap, the merge
    // fails even when a farther one would do.
    WeaponUI* target = FindNearestWeapon(found->second, piece);
    if (!target || target->NeedRewardAds()) return false;
    const engine::RectTransform* a = piece.RectTransform();
    const engine::RectTransform* b = target->RectTransform();
    if (!a || !b || !RectOverlapCheck(*a, *b) || !CheckWeaponMergeable(piece, *target)) return false;
    MergeWeapon(piece, *target);
    manager->RearrangeUnassignedWeapon();
    // The upgrade swaps inventory entries without raising the equip event, so the hero is told to
    // refresh here.
    if (Character* hero = GlobalBattleVariable::MainPlayer.get()) hero->RefreshData();
    return true;
}

// Skips empty references and the piece itself, so the result is null when no other piece is left.
// At equal distances the earlier one in the list wins.
WeaponUIHandler::WeaponUI* WeaponUIHandler::FindNearestWeapon(const std::vector<engine::Ref<WeaponUI>>& list,
                                                              const WeaponUI& piece) {
    WeaponUI* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const engine::Vector3 from = piece.Position();
    for (const auto& ref : list) {
        WeaponUI* other = ref.get();
        if (!other || other == &piece) continue;
        const float d = (other->Position() - from).magnitude();
        if (d < best) {
            best = d;
            nearest = other;
        }
    }
    return nearest;
}

// Compares the upright boxes around both rectangles, so a rotated one counts with its full
// enclosing box. Touching edges are no overlap: x ranges 0 to 100 and 100 to 180 fail because 100
// < 100 is false.
bool WeaponUIHandler::RectOverlapCheck(const engine::RectTransform& a, const engine::RectTransform& b) {
    const auto ca = a.worldCorners();
    const auto cb = b.worldCorners();
    const auto bounds = [](const std::array<engine::Vector3, 4>& c) {
        float l = c[0].x, r = c[0].x, bot = c[0].y, t = c[0].y;
        for (const auto& p : c) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            bot = std::min(bot, p.y);
            t = std::max(t, p.y);
        }
        // The order is left, right, bottom, top; the comparison below relies on these positions.
        return std::array<float, 4>{l, r, bot, t};
    };
    const auto A = bounds(ca);
    const auto B = bounds(cb);
    return B[0] < A[1] && A[0] < B[1] && A[2] < B[3] && B[2] < A[3];
}

// Checks the levels but not that both are the same weapon. HandleMergeWeapon makes sure of that by
// taking the target from the list of the piece's own ID. Two level 3 pieces fail, as they have no
// next level.
bool WeaponUIHandler::CheckWeaponMergeable(const WeaponUI& from, const WeaponUI& to) {
    const WeaponConfig* a = from.GetWeaponConfig();
    const WeaponConfig* b = to.GetWeaponConfig();
    return a && b && a->Level() == b->Level() && a->LevelUpConfig() != nullptr;
}

// The target keeps its cells and goes up a level, while the dropped piece goes to the pool. In a
// drop, the consumed piece needs no detaching, because its pickup has already freed its cells and
// entry.
void WeaponUIHandler::MergeWeapon(WeaponUI& consumed, WeaponUI& upgraded) {
    upgraded.UpgradeWeapon();
    consumed.ReleaseInteractableObject();
}

// Takes the piece out of the manager's two lists but leaves cells and inventory alone. The piece
// must still have the configuration it is filed under, as its ID selects the list to search.
void WeaponUIHandler::ReleaseWeapon(WeaponUI& piece) {
    InteractableObjectManager* manager = Manager();
    if (!manager) return;
    auto& list = manager->_listInteractableObject;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &piece; }), list.end());
    if (const WeaponConfig* config = piece.GetWeaponConfig()) {
        const auto found = manager->_weaponUIByType.find(config->ID);
        if (found != manager->_weaponUIByType.end()) {
            auto& pieces = found->second;
            // An emptied list stays in the map, so finding an ID there does not mean that a piece
            // of it exists.
            pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [&](const auto& r) { return r.get() == &piece; }),
                         pieces.end());
        }
    }
}

// Call it after the configuration has changed, with the ID from before. A piece left under its old
// ID could be picked as the nearest partner of a lower-level one, and the level check would then
// refuse the merge.
void WeaponUIHandler::Reindex(WeaponUI& piece, const std::string& oldId) {
    InteractableObjectManager* manager = Manager();
    if (!manager || !piece.GetWeaponConfig()) return;
    const auto found = manager->_weaponUIByType.find(oldId);
    if (found != manager->_weaponUIByType.end()) {
        auto& pieces = found->second;
        pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [&](const auto& r) { return r.get() == &piece; }),
                     pieces.end());
    }
    manager->_weaponUIByType[piece.GetWeaponConfig()->ID].emplace_back(&piece);
}

void WeaponUIHandler::describe(engine::FieldList<WeaponUIHandler>& f) {
    f.field("_interactableObjectHolder", &WeaponUIHandler::_interactableObjectHolder);
    f.field("_pickupInteractableObjectHolder", &WeaponUIHandler::_pickupInteractableObjectHolder);
    f.field("showWeaponDetailEvent", &WeaponUIHandler::showWeaponDetailEvent);
}

namespace {
// The queue is static and would carry over from one world to the next, so a callback registered
// during static initialisation empties it at each reset. The comma expression only supplies a
// value for the constant, so that the registration runs as its initialiser.
[[maybe_unused]] const bool overrideReset =
    (engine::World::onReset([] { WeaponUIHandler::overrideWeapon.clear(); }), true);
}  // namespace

}  // namespace Trovek

ENGINE_KIND(Trovek::WeaponUIHandler);
