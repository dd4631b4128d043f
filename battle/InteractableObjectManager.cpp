/*
 * Runs the weapon board through a battle: it deals offers from two piece pools, charges for
 * rerolls, pays out stars and times the fast mode. BeginBattle clears the board, OpenTreasure
 * deals a row of offers, Reroll replaces it, and BeginScenario turns the leftovers into stars and
 * raises the next-wave event; AdjustWeapon then brings the chest back. The pieces in play share
 * _listInteractableObject, where an offer is told from a placed piece by its Pool state, so a new
 * deal leaves placed weapons alone.
 */
#include "battle/InteractableObjectManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/AdjustSizeWeaponLoad.h"
#include "battle/BoardServices.h"
#include "battle/ButtonAnimation.h"
#include "battle/GameBattleManager.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/IHudCounter.h"
#include "battle/NextWaveEvent.h"
#include "battle/RollWeapon.h"
#include "battle/SlotHandler.h"
#include "battle/SlotManager.h"
#include "battle/SlotUI.h"
#include "battle/WeaponUI.h"
#include "battle/WeaponUIHandler.h"
#include "combat/fighter/Character.h"
#include "data/GlobalVariables.h"
#include "data/stats/StatHolder.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"

namespace Trovek {

namespace {

using Sabrel::UI::Battle::InteractableObjectType;
using Sabrel::UI::Battle::WeaponUI;

// Stars paid when the chest is opened: the second amount in BattleMode::Boss, the first in the
// other modes.
constexpr int TreasureStars = 35;
constexpr int TreasureStarsDuel = 2000;
// Cap on GetSlotByReward for one battle; BeginBattle sets the count back to zero.
constexpr int ExtraSlotPieces = 3;

// Null when no loaded counter shows stars; grantStars then changes the total without an animation.
IHudCounter* starCounter() {
    for (IHudCounter* counter : engine::World::current().findObjectsOfType<IHudCounter>())
        if (counter && counter->CountedItemID() == "Star") return counter;
    return nullptr;
}

BattleMode mode() {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->battleMode() : BattleMode::Normal;
}

engine::DateTime deviceNow() { return engine::World::current().deviceClock().now(); }

}  // namespace

SlotManager* InteractableObjectManager::GetSlotManager() const { return _slotManager.get(); }

// The wired reference wins, and the component on this object is the fallback. Both can be missing,
// so callers check for null.
WeaponUIHandler* InteractableObjectManager::GetWeaponUIHandler() const {
    if (_weaponUIHandler) return _weaponUIHandler.get();
    return sceneObject().getComponent<WeaponUIHandler>();
}

SlotHandler* InteractableObjectManager::GetSlotHandler() const {
    if (_slotHandler) return _slotHandler.get();
    return sceneObject().getComponent<SlotHandler>();
}

// Local height of the offer row, in the frame of the piece holder; 0 when no marker is wired.
float InteractableObjectManager::OriginY() const {
    return _originPosition ? _originPosition->localPosition().y : 0.0f;
}

// Counts chapters from zero: the hub's chapter 3 gives 2. CacheWave passes the wave on unchanged.
int InteractableObjectManager::CacheChapter() const {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->CurrentChapter() - 1 : 0;
}

int InteractableObjectManager::CacheWave() const {
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->CurrentWave() : 0;
}

// Looks for the offer rates in three places: the board's own field, then the hub, then the
// singleton. Callers must cope with null, and they then fall back to a common weapon.
RollWeapon* InteractableObjectManager::rollWeapon() const {
    if (_rollWeapon) return _rollWeapon.get();
    if (const GlobalVariables* hub = GlobalVariables::Instance().get(); hub && hub->rollWeapon) return hub->rollWeapon.get();
    return RollWeapon::Instance().get();
}

void InteractableObjectManager::onCreate() {
    Singleton::onCreate();
    // Outside play neither pools nor links are built, which is one reason the Take methods test
    // their pool first.
    if (!engine::World::current().isPlaying()) return;
    // A fast mode started less than 30 minutes ago (device time) goes on.
    timeStartFastMode = engine::SaveStore::current().load("FastModeTime", engine::DateTime::minValue());
    // Without a saved start the load gives minValue, so far in the past that nothing remains and
    // normal speed is set.
    if (FastModeRemaining() > engine::TimeSpan::zero()) {
        GameBattleManager::FactorTimeScale(FastModeFactor);
        if (_buttonFastMode) _buttonFastMode->interactable(false);
    } else {
        GameBattleManager::FactorTimeScale(1.0f);
    }

    // The factory holds `prefab` by reference to the manager's own field, so a pool must not
    // outlive the manager; onDestroy drops both.
    const auto makePool = [this](engine::Ref<engine::ObjectTemplate>& prefab, bool weapon) {
        return std::make_unique<engine::ObjectPool<engine::Ref<InteractableObject>>>(
            [this, &prefab, weapon]() -> engine::Ref<InteractableObject> {
                // An unset template makes the pool hand out empty handles instead of pieces, so
                // whoever takes one has to check it.
                if (!prefab) return {};
                engine::SceneObject& object = prefab->instantiate(_interactableObjectHolder.get());
                InteractableObject* piece = weapon ? static_cast<InteractableObject*>(object.getComponent<WeaponUI>())
                                                   : static_cast<InteractableObject*>(object.getComponent<SlotUI>());
                if (!piece) {
                    engine::Log::error("InteractableObjectManager: the piece template has no piece component");
                    return {};
                }
                // Weapons start at the height of the row, from where RearrangeUnassignedWeapon
                // slides them into place; slot pieces keep the template's position.
                if (weapon) object.transform().localPosition(engine::Vector3(0, OriginY(), 0));
                // The piece keeps a handle rather than `this`, because it may be released after
                // the manager is gone; it is then just switched off.
                const engine::Ref<InteractableObjectManager> self(this);
                piece->_objectPool = [self, weapon](InteractableObject& p) {
                    if (!self) return p.sceneObject().setActive(false);
                    (weapon ? self->_poolWeapon : self->_poolSlot)->release(engine::Ref<InteractableObject>(&p));
                };
                return piece;
            },
            [](engine::Ref<InteractableObject>& p) {
                // Being active also marks a piece as taken: InteractableObject::returnToPool
                // ignores an inactive one, so a piece must be switched on here or it could not be
                // handed back.
                if (p) p->sceneObject().setActive(true);
            },
            [](engine::Ref<InteractableObject>& p) {
                if (p) p->sceneObject().setActive(false);
            },
            [](engine::Ref<InteractableObject>& p) {
                // Destroys the whole scene object, not just the piece component on it.
                if (p) engine::Object::destroy(&p->sceneObject());
            },
            true, 40, 5000);
    };
    _poolWeapon = makePool(_weaponUIPrefab, true);
    _poolSlot = makePool(_slotUIPrefab, false);
    // Builds ten pieces per pool up front. All ten are taken before one is released, otherwise the
    // pool could hand out the same piece each time and build just one.
    for (auto* pool : {_poolWeapon.get(), _poolSlot.get()}) {
        std::vector<engine::Ref<InteractableObject>> warm;
        for (int i = 0; i < 10; ++i)
            if (auto p = pool->get()) warm.push_back(p);
        // Goes straight to the pool, since these pieces were never given to a handler and are in
        // no list.
        for (auto& p : warm) pool->release(p);
    }

    if (auto* b = _buttonReroll.get()) b->ActionOnClick([this] { Reroll(); }, "in_battle", "button_reroll");
    if (auto* b = _buttonBeginWave.get()) b->ActionOnClick([this] { BeginScenario(); }, "in_battle", "button_begin_wave");
    if (auto* b = _buttonGetSlotByReward.get())
        b->ActionOnClick([this] { GetSlotByReward(); }, "in_battle", "button_get_slot_ads");
    if (auto* b = _buttonOpenTreasure.get()) b->ActionOnClick([this] { OpenTreasure(); }, "in_battle", "button_open_chest");

    // One link per slot, with the slot's ID as its index and no weapon yet. A weapon covering
    // several cells appears in several links.
    _weaponSlotLinks.clear();
    const int cells = _slotManager ? _slotManager->SlotCount() : 0;
    for (int i = 0; i < cells; ++i) _weaponSlotLinks.push_back({nullptr, _slotManager->GetSlotByID(i)});
}

// The free fast-mode hint stays visible until FastMode has been used once; with nothing saved the
// flag counts as true.
void InteractableObjectManager::onStart() {
    if (layerFreeFastMode) layerFreeFastMode->setActive(engine::SaveStore::current().load("FirstFastMode", true));
}

void InteractableObjectManager::onUpdate() {
    // A factor of 1 or less means fast mode is off, so there is nothing to count down.
    if (GameBattleManager::FactorTimeScale() <= 1.0f) return;
    const engine::TimeSpan left = FastModeRemaining();
    if (_textCountDown) {
        // Whole seconds, never below zero: 1799.6 s left is cut to 1799 and shown as 29:59.
        const long long seconds = std::max(0LL, static_cast<long long>(left.totalSeconds()));
        char text[48];
        std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
        _textCountDown->text(text);
    }
    // Runs after the text is written, so the last countdown shown is 00:00.
    stopFastModeIfExpired();
}

void InteractableObjectManager::onDestroy() {
    // Pieces die with the scene; the pools only hold handles to them.
    _poolWeapon.reset();
    _poolSlot.reset();
}

// The piece comes out already active. The caller must pass it to the handler or release it, or it
// stays on screen without belonging to a list.
WeaponUI* InteractableObjectManager::TakeWeaponPiece() {
    if (!_poolWeapon) return nullptr;
    return dynamic_cast<WeaponUI*>(_poolWeapon->get().get());
}

InteractableObject* InteractableObjectManager::TakeSlotPiece() { return _poolSlot ? _poolSlot->get().get() : nullptr; }

// Lists each weapon once, in the order of its first slot: links A, A, empty, B give A, B.
// UpgradePlacedWeapon's index refers to this order.
std::vector<WeaponUI*> InteractableObjectManager::PlacedWeapons() const {
    std::vector<WeaponUI*> placed;
    for (const WeaponSlotLink& link : _weaponSlotLinks)
        if (WeaponUI* w = link.WeaponUI.get(); w && std::find(placed.begin(), placed.end(), w) == placed.end())
            placed.push_back(w);
    return placed;
}

// Returns a separate list, so callers can release the offers while looping even though a release
// takes pieces out of _listInteractableObject.
std::vector<InteractableObject*> InteractableObjectManager::Offers() const {
    std::vector<InteractableObject*> offers;
    for (const auto& ref : _listInteractableObject)
        if (InteractableObject* p = ref.get(); p && p->State() == InteractableObjectState::Pool) offers.push_back(p);
    return offers;
}

// Paired with onDisable, so a disabled board is not left on the card board register.
void InteractableObjectManager::onEnable() { ICardBoard::Register(this); }

void InteractableObjectManager::onDisable() { ICardBoard::Unregister(this); }

void InteractableObjectManager::InitBoard(int cells) {
    if (SlotManager* slots = _slotManager.get()) slots->Init(cells);
    Init();
}

void InteractableObjectManager::QueueAddMore(int interactableObjectType) {
    // The number is cast to the enum below, so anything outside 0 to Slot3 is turned away first.
    // What passes waits for the next deal.
    if (interactableObjectType < 0 || interactableObjectType > static_cast<int>(InteractableObjectType::Slot3)) {
        engine::Log::error("InteractableObjectManager: offer type " + std::to_string(interactableObjectType) +
                           " is not one the board deals; not queued");
        return;
    }
    queueAddMore.push_back(static_cast<InteractableObjectType>(interactableObjectType));
}

// An index outside the list from PlacedWeapons is ignored, which also covers a board with no
// weapons.
void InteractableObjectManager::UpgradePlacedWeapon(int index) {
    const std::vector<WeaponUI*> placed = PlacedWeapons();
    if (index < 0 || index >= static_cast<int>(placed.size())) return;
    placed[static_cast<size_t>(index)]->UpgradeWeapon();
}

// Resets only the bookkeeping; the pieces themselves are cleared in BeginBattle.
void InteractableObjectManager::Init() {
    _weaponUIByType.clear();
    _objectPrepareContainer.Init();
}

// The chest and the button holder take turns: while the chest waits the holder is hidden, and
// OpenTreasure swaps them.
void InteractableObjectManager::ActiveTreasureOnBeginBattle() {
    if (auto* b = _buttonOpenTreasure.get()) {
        b->sceneObject().setActive(true);
        if (auto* button = b->Button()) button->interactable(true);
    }
    SetActiveButtonHolder(false);
}

// PlacedWeapons returns a copy, so detaching may change the slot links during the loop.
void InteractableObjectManager::detachAllPlaced() {
    if (WeaponUIHandler* handler = GetWeaponUIHandler())
        for (WeaponUI* weapon : PlacedWeapons()) handler->DetachWeaponFromLayout(*weapon);
    // Pieces out of step with the links (held in a drag) still leave the inventory.
    for (const auto& ref : _listInteractableObject)
        if (auto* weapon = dynamic_cast<WeaponUI*>(ref.get()); weapon && weapon->SlotInventory)
            if (WeaponUIHandler* handler = GetWeaponUIHandler()) handler->DetachWeaponFromLayout(*weapon);
}

void InteractableObjectManager::BeginBattle() {
    _countSlot2ByAds = _countRollSlotAds = _countRerollLv2WeaponByAds = _countSlotWeaponEpic = 0;
    _countRerollWeaponByAds = 0;
    _canGetSlotAds = false;
    // The price multiplier starts at 2, so without a sale the first paid reroll costs 5 * 2 = 10
    // stars.
    _countRerollWeapon = 2;
    // Zero unless the hero has the stat. The fraction is dropped and a negative value counts as
    // none: 2.7 gives 2 free rerolls.
    _countFreeRerollWeapon = 0;
    if (Character* hero = GlobalBattleVariable::MainPlayer.get())
        if (StatHolder* stats = hero->StatHolder())
            _countFreeRerollWeapon = std::max(0, static_cast<int>(stats->GetStatValue("FreeRoll")));
    // Must come before the release, which does not touch cells or inventory entries; a weapon
    // released first would still hold its place.
    detachAllPlaced();
    // Loops over a copy, because releasing a piece takes it out of the member list.
    const auto pieces = _listInteractableObject;
    for (const auto& ref : pieces)
        if (InteractableObject* p = ref.get()) p->ReleaseInteractableObject();
    _listInteractableObject.clear();
    if (SlotManager* slots = GetSlotManager()) slots->BeginBattle();
    UpdateVisualButtonReroll();
    SetActiveLayoutSlot(true);
    // The starting weapon comes last, after the old pieces are gone and the slots are reset.
    if (WeaponUIHandler* handler = GetWeaponUIHandler()) handler->CreateWeaponOnBattleBegin();
    // Opens the gate in OpenTreasure; before this a tap on the chest does nothing.
    startGame = true;
}

void InteractableObjectManager::OpenTreasure() {
    if (!startGame) return;
    // Done before the deal, which asks this container whether an offer is already laid down for
    // each place.
    _objectPrepareContainer.Prepare();
    if (auto* b = _buttonOpenTreasure.get()) {
        // The button ends up hidden but interactable, so it responds as soon as the chest is shown
        // again.
        if (auto* button = b->Button()) button->interactable(false);
        b->sceneObject().setActive(false);
        if (auto* button = b->Button()) button->interactable(true);
    }
    SetActiveButtonHolder(true);
    if (SlotManager* slots = GetSlotManager()) slots->ReviewSlot();
    InstantiateInteractableObject(CacheChapter(), CacheWave());
    // Follows the deal so that the new offers are covered too. Placed pieces need it as well,
    // since BeginScenario locked them for the wave.
    for (const auto& ref : _listInteractableObject)
        if (InteractableObject* p = ref.get()) p->CanInteract(true);
    // Paid before the label refresh, because the label compares the reroll price with the stars
    // held.
    grantStars(mode() == BattleMode::Boss ? TreasureStarsDuel : TreasureStars);
    UpdateVisualButtonReroll();
}

// Zero or less is ignored, so a wave begun with no leftover offers plays no animation. The total
// is stored before the counter animates.
void InteractableObjectManager::grantStars(int stars) {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    if (!hub || stars <= 0) return;
    hub->Star(hub->Star() + stars);
    if (IHudCounter* counter = starCounter()) counter->AddAnimation(true);
}

void InteractableObjectManager::InstantiateInteractableObject(int chapter, int wave) {
    // Only the offers go; placed pieces are not in the Pool state and stay.
    for (InteractableObject* offer : Offers()) offer->ReleaseInteractableObject();
    // Queued slot pieces come on top of the three regular offers, the last queued first, and need
    // no video. A piece the handler refuses goes back to the pool.
    for (auto it = queueAddMore.rbegin(); it != queueAddMore.rend(); ++it)
        if (Sabrel::UI::Battle::IsSlotType(*it))
            if (auto* piece = dynamic_cast<SlotUI*>(TakeSlotPiece()))
                if (SlotHandler* handler = GetSlotHandler();
                    !handler || !handler->InitializeAndAddSlot(*piece, *it, RequireRewardVideo::None))
                    piece->ReleaseInteractableObject();
    queueAddMore.clear();
    for (int index = 0; index < 3; ++index) {
        InteractableObjectData data;
        // A prepared offer is taken as it is. Otherwise the type None leaves the choice to the
        // rates, and the level comes from the queue.
        if (_objectPrepareContainer.ObjectFilled(index)) {
            data = _objectPrepareContainer.ObjectFilledData(index);
        } else {
            data.Level = 0;
            // Levels are used up only by places without a prepared offer: if place 0 is prepared,
            // the first queued level goes to place 1.
            if (!queueWeaponLevel.empty()) {
                data.Level = queueWeaponLevel.front();
                queueWeaponLevel.erase(queueWeaponLevel.begin());
            }
            data.Type = InteractableObjectType::None;
        }
        data.index = index;
        InstantiateImmediatelyIO(chapter, wave, data, index);
    }
    // Laid out once, after all the offers exist, because centring the row needs its total width.
    RearrangeUnassignedWeapon();
}

void InteractableObjectManager::InstantiateImmediatelyIO(int chapter, int wave, InteractableObjectData data, int index) {
    RequireRewardVideo require = RequireRewardVideo::None;
    InteractableObjectType rolled = InteractableObjectType::WeaponCommon;
    // Rolled even when `data` names a type, because the roll also receives `require`, which is
    // used in both cases.
    if (const RollWeapon* rates = rollWeapon()) rolled = rates->GetWeapon({chapter, wave, _countRollSlotAds, index}, require);
    else engine::Log::error("InteractableObjectManager: no offer rates; a common weapon is offered");
    InteractableObjectType type = data.Type == InteractableObjectType::None ? rolled : data.Type;
    int level = data.Level;
    // A levelled offer must be a weapon: level 1 with a rolled Slot2 becomes a common weapon of
    // level 1.
    if (level > 0 && Sabrel::UI::Battle::IsSlotType(type)) type = InteractableObjectType::WeaponCommon;
    // Tested after the level rule, so a Slot3 that was just turned into a weapon does not set the
    // flag.
    if (type == InteractableObjectType::Slot3) _canGetSlotAds = true;
    if (Sabrel::UI::Battle::IsSlotType(type)) {
        auto* piece = dynamic_cast<SlotUI*>(TakeSlotPiece());
        SlotHandler* handler = GetSlotHandler();
        // Without a handler, or when it refuses, the piece goes back to the pool rather than
        // staying active and unlisted.
        if (piece && (!handler || !handler->InitializeAndAddSlot(*piece, type, require))) piece->ReleaseInteractableObject();
        return;
    }
    // Catches a type that is neither slot nor weapon, so that an offer is still made.
    if (!Sabrel::UI::Battle::IsWeaponType(type)) type = InteractableObjectType::WeaponCommon;
    WeaponUI* piece = TakeWeaponPiece();
    WeaponUIHandler* handler = GetWeaponUIHandler();
    if (piece && (!handler || !handler->InitializeAndAddWeapon(*piece, type, require, level)))
        piece->ReleaseInteractableObject();
}

void InteractableObjectManager::RearrangeUnassignedWeapon() {
    const std::vector<InteractableObject*> offers = Offers();
    // Size from the background sprite: 200 pixels at 50 pixels per unit give 4 * 100 = 400. A
    // piece without a sprite takes no room in the row.
    const auto sizeOf = [](const InteractableObject* p) {
        const Sabrel::UI::Battle::InteractableObjectConfig* config = p->Config();
        const engine::Sprite* sprite = config ? config->VisualBackgroundAdsProp() : nullptr;
        if (!sprite) return engine::Vector2();
        return sprite->nativeSize() / sprite->pixelsPerUnit() * 100.0f;
    };
    float total = 0;
    for (const InteractableObject* p : offers) total += sizeOf(p).x;
    // Centres the row on x = 50. Widths of 100 and 200 make 300, so the pieces start at -100 and 0
    // and the row ends at 200.
    float x = 50 - total / 2;
    for (InteractableObject* p : offers) {
        const engine::Vector2 s = sizeOf(p);
        engine::Transform& t = p->sceneObject().transform();
        // The row may be laid out again within the 0.3 s of the last move; the old tween would
        // then compete with the new one.
        engine::Tweens::kill(t);
        engine::Tweens::localMove(t, engine::Vector3(x, OriginY() - s.y / 2, 0), 0.3f).ease(engine::Ease::OutBack);
        x += s.x;
    }
}

// Five stars per step, less the sale: multiplier 3 costs 15, or 12 with a Sale of 0.2. A sale
// above 1 cannot make the price negative.
float InteractableObjectManager::RerollCost() const {
    const float cost = (1.0f - Sale) * 5.0f * static_cast<float>(_countRerollWeapon);
    return std::max(cost, 0.0f);
}

// Tries the ways to pay in a fixed order: a free reroll, then stars, then a video, and at last the
// toast. UpdateVisualButtonReroll follows the same order, so change the two together.
void InteractableObjectManager::Reroll() {
    if (_countFreeRerollWeapon > 0) {
        --_countFreeRerollWeapon;
        // A free reroll also puts the price back to its starting step.
        _countRerollWeapon = 2;
        InstantiateInteractableObject(CacheChapter(), CacheWave());
        UpdateVisualButtonReroll();
        return;
    }
    GlobalVariables* hub = GlobalVariables::Instance().get();
    const float cost = RerollCost();
    const int held = hub ? hub->Star() : 0;
    if (hub && cost <= static_cast<float>(held)) {
        hub->Star(held - static_cast<int>(cost));
        // Each paid reroll makes the next one dearer by 5 stars before the sale. It must be raised
        // before the label is refreshed.
        ++_countRerollWeapon;
        InstantiateInteractableObject(CacheChapter(), CacheWave());
        UpdateVisualButtonReroll();
        return;
    }
    if (_countRerollWeaponByAds != 0) {
        // The video may end after the board is gone, so the callback holds a handle and checks it.
        const engine::Ref<InteractableObjectManager> self(this);
        BoardServices::ShowRewardVideo(
            [self] {
                if (!self) return;
                // Used up inside the callback, so a video that never reports back leaves the
                // chance in place.
                self->_countRerollWeaponByAds = 0;
                self->InstantiateInteractableObject(self->CacheChapter(), self->CacheWave());
                self->UpdateVisualButtonReroll();
            },
            "Reroll", *this);
        return;
    }
    BoardServices::ShowToast("Not enough star");
}

void InteractableObjectManager::UpdateVisualButtonReroll() {
    if (auto* b = _buttonOpenTreasure.get())
        if (auto* button = b->Button()) button->interactable(true);
    bool videoMark = false;
    std::string label;
    if (_countFreeRerollWeapon > 0) {
        label = "REROLL\nFREE";
    } else {
        const float cost = RerollCost();
        const GlobalVariables* hub = GlobalVariables::Instance().get();
        const float held = static_cast<float>(hub ? hub->Star() : 0);
        // The same two conditions that send Reroll to the video: too few stars and a video reroll
        // still available.
        if (cost > held && _countRerollWeaponByAds != 0) {
            label = "REROLL\n FREE";
            videoMark = true;
        } else {
            // The cast drops the fraction just as Reroll does when it takes the stars, so the
            // label matches the charge.
            label = "REROLL\n<sprite name=\"star\">" + std::to_string(static_cast<int>(cost));
        }
    }
    if (_textReroll) _textReroll->text(label);
    if (_iconAdsReroll) _iconAdsReroll->setActive(videoMark);
}

// Adds a Slot2 offer to the row without dealing the others again, then lays the row out to make
// room for it.
void InteractableObjectManager::GetSlotByReward() {
    if (_countSlot2ByAds >= ExtraSlotPieces) return;
    ++_countSlot2ByAds;
    auto* piece = dynamic_cast<SlotUI*>(TakeSlotPiece());
    SlotHandler* handler = GetSlotHandler();
    if (piece && (!handler || !handler->InitializeAndAddSlot(*piece, InteractableObjectType::Slot2, RequireRewardVideo::None)))
        piece->ReleaseInteractableObject();
    RearrangeUnassignedWeapon();
}

void InteractableObjectManager::BeginScenario() {
    _objectPrepareContainer.Prepare();
    const std::vector<InteractableObject*> offers = Offers();
    // Handles taken before the event is raised, because its listeners may change the pieces; each
    // one is checked again before it is paid for.
    std::vector<engine::Ref<InteractableObject>> remembered(offers.begin(), offers.end());
    SetActiveButtonHolder(false);
    // Locks placed pieces as well as offers for the length of the wave; OpenTreasure unlocks them.
    for (const auto& ref : _listInteractableObject)
        if (InteractableObject* p = ref.get()) p->CanInteract(false);
    SetActiveLayoutSlot(false);
    // Sized before it is shown, and after the last moment at which the player could move a weapon.
    ActiveWeaponLoad();
    SetActiveWeaponLoadHolder(true);
    engine::EventBus::Raise(NextWaveEvent{});
    int stars = 0;
    for (const auto& ref : remembered)
        if (InteractableObject* offer = ref.get()) {
            const auto* config = offer->Config();
            // Five stars plus five per level: leftovers of levels 0, 0 and 1 bring 5 + 5 + 10 =
            // 20. An offer without a config counts as level 0.
            stars += (config ? config->Level() : 0) * 5 + 5;
            offer->ReleaseInteractableObject();
        }
    // Paid as one sum, so the star counter animates once instead of once per offer.
    grantStars(stars);
}

// Brings the board back between waves: it renews the video chances, hides the weapon bar at once
// and shows the chest shortly after. Nothing is dealt until the player opens that chest.
void InteractableObjectManager::AdjustWeapon(int /*chapter*/, int wave) {
    _countRerollLv2WeaponByAds = 0;
    // From wave 3 on one video reroll is available. It is set to 1, not added to, so unused ones
    // do not pile up.
    if (wave > 2) _countRerollWeaponByAds = 1;
    UpdateVisualButtonReroll();
    invoke("ReopenBoard", 0.1f, [this] {
        if (auto* b = _buttonOpenTreasure.get()) {
            b->sceneObject().setActive(true);
            if (auto* button = b->Button()) button->interactable(true);
        }
        SetActiveLayoutSlot(true);
    });
    SetActiveWeaponLoadHolder(false);
}

engine::TimeSpan InteractableObjectManager::FastModeRemaining() const {
    const engine::DateTime now = deviceNow();
    // A start in the future (the clock was moved back) counts as over.
    if (timeStartFastMode > now) return engine::TimeSpan::zero();
    // Length less the time since the start, floored at zero, so callers need only compare with
    // zero.
    const engine::TimeSpan left = engine::TimeSpan::fromSeconds(FastModeSeconds) - (now - timeStartFastMode);
    return left > engine::TimeSpan::zero() ? left : engine::TimeSpan::zero();
}

void InteractableObjectManager::startFastMode() {
    timeStartFastMode = deviceNow();
    // Saved so that onCreate can carry on with the remaining time after the scene is loaded again.
    engine::SaveStore::current().save("FastModeTime", timeStartFastMode);
    GameBattleManager::FactorTimeScale(FastModeFactor);
    if (_buttonFastMode) _buttonFastMode->interactable(false);
}

// Setting the factor to 1 also ends the countdown, because onUpdate returns early from then on.
void InteractableObjectManager::stopFastModeIfExpired() {
    if (FastModeRemaining() > engine::TimeSpan::zero()) return;
    GameBattleManager::FactorTimeScale(1.0f);
    if (_buttonFastMode) _buttonFastMode->interactable(true);
}

// The first use is free and starts at once; later ones start from the video's callback. The flag
// is saved straight away, so the free start is not offered again after a reload.
void InteractableObjectManager::FastMode() {
    engine::SaveStore& store = engine::SaveStore::current();
    if (store.load("FirstFastMode", true)) {
        startFastMode();
        store.save("FirstFastMode", false);
        if (layerFreeFastMode) layerFreeFastMode->setActive(false);
        return;
    }
    const engine::Ref<InteractableObjectManager> self(this);
    BoardServices::ShowRewardVideo(
        [self] {
            if (self) self->startFastMode();
        },
        "FastMode", *this);
}

// Clears the offer row only; Release also takes down the placed weapons.
void InteractableObjectManager::ReleaseObjects() {
    for (InteractableObject* offer : Offers()) offer->ReleaseInteractableObject();
}

// Takes the whole board down. Weapons are detached while the links still name them, since
// detachAllPlaced finds them through those links; only then are the links and slots cleared.
void InteractableObjectManager::Release() {
    SetActiveLayoutSlot(true);
    SetActiveButtonHolder(true);
    SetActiveWeaponLoadHolder(false);
    detachAllPlaced();
    for (WeaponSlotLink& link : _weaponSlotLinks) link.WeaponUI = nullptr;
    if (SlotManager* slots = GetSlotManager()) slots->ResetAllSlot();
    const auto pieces = _listInteractableObject;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if (InteractableObject* p = it->get()) {
            // Puts placed and held pieces back in the resting state before they go to the pool.
            p->State(InteractableObjectState::Pool);
            p->ReleaseInteractableObject();
        }
    _listInteractableObject.clear();
}

// Works once, until AdjustWeapon or BeginBattle sets the count back. GenerateRandomWeaponsLv2
// makes the same deal without that limit.
void InteractableObjectManager::RerollWeaponLevelTwo() {
    if (_countRerollLv2WeaponByAds > 0) return;
    ++_countRerollLv2WeaponByAds;
    CreateNewWeaponLevelTwoByReward(3, CacheChapter(), CacheWave());
}

void InteractableObjectManager::GenerateRandomWeaponsLv2(int chapter, int wave) {
    CreateNewWeaponLevelTwoByReward(3, chapter, wave);
}

void InteractableObjectManager::CreateNewWeaponLevelTwoByReward(int amount, int chapter, int wave) {
    for (InteractableObject* offer : Offers()) offer->ReleaseInteractableObject();
    // The piece whose index matches gets level 1, the others level 0.
    const int lucky = engine::Random::range(0, 3);
    for (int i = 0; i < amount; ++i) {
        // Counts the pieces dealt here and starts over at the tenth: from 8, three pieces give 9,
        // then 0, then 1. The rates receive this count.
        if (++_countRollSlotAds >= 10) {
            _countRollSlotAds = 0;
            _canGetSlotAds = false;
        }
        RequireRewardVideo require = RequireRewardVideo::None;
        InteractableObjectType rolled = InteractableObjectType::WeaponCommon;
        if (const RollWeapon* rates = rollWeapon()) rolled = rates->GetWeapon({chapter, wave, _countRollSlotAds, 0}, require);
        // This deal holds weapons only: a rolled rare or epic is kept, and anything else, slot
        // pieces included, becomes a common weapon. The rolled `require` is not passed on, so
        // these offers need no video.
        const InteractableObjectType type = rolled == InteractableObjectType::WeaponRare || rolled == InteractableObjectType::WeaponEpic
                                                ? rolled
                                                : InteractableObjectType::WeaponCommon;
        WeaponUI* piece = TakeWeaponPiece();
        WeaponUIHandler* handler = GetWeaponUIHandler();
        if (piece && (!handler || !handler->InitializeAndAddWeapon(*piece, type, RequireRewardVideo::None, i == lucky ? 1 : 0)))
            piece->ReleaseInteractableObject();
    }
    RearrangeUnassignedWeapon();
}

void InteractableObjectManager::SetActiveLayoutSlot(bool active) {
    if (UIElement* panel = _layoutSlotCanvasGroup.get()) {
        if (active) panel->show(false);
        else panel->close();
    }
}

// Hides by transparency and keeps the object active; raycasts go off too, or the unseen buttons
// would still catch taps.
void InteractableObjectManager::SetActiveButtonHolder(bool active) {
    if (engine::CanvasGroup* group = _buttonHolder.get()) {
        group->alpha = active ? 1.0f : 0.0f;
        group->blocksRaycasts = active;
        group->interactable = active;
    }
}

void InteractableObjectManager::SetActiveWeaponLoadHolder(bool active) {
    if (engine::CanvasGroup* group = _weaponLoadHolder.get()) {
        group->alpha = active ? 1.0f : 0.0f;
        group->blocksRaycasts = active;
    }
}

// Counts weapons, not cells: one weapon over three slots counts once.
void InteractableObjectManager::ActiveWeaponLoad() {
    if (Sabrel::AdjustSizeWeaponLoad* bar = _adjustSizeWeaponLoad.get())
        bar->AdjustSize(static_cast<int>(PlacedWeapons().size()));
}

// The fields set up in the scene data, plus Sale. Pools, links, queues and counters are left out
// because they are built or reset at run time.
void InteractableObjectManager::describe(engine::FieldList<InteractableObjectManager>& f) {
    f.field("_buttonBeginWave", &InteractableObjectManager::_buttonBeginWave);
    f.field("_buttonReroll", &InteractableObjectManager::_buttonReroll);
    f.field("_buttonOpenTreasure", &InteractableObjectManager::_buttonOpenTreasure);
    f.field("_buttonGetSlotByReward", &InteractableObjectManager::_buttonGetSlotByReward);
    f.field("_buttonFastMode", &InteractableObjectManager::_buttonFastMode);
    f.field("_weaponLoadHolder", &InteractableObjectManager::_weaponLoadHolder);
    f.field("_buttonHolder", &InteractableObjectManager::_buttonHolder);
    f.field("_layoutSlotCanvasGroup", &InteractableObjectManager::_layoutSlotCanvasGroup);
    f.field("_textReroll", &InteractableObjectManager::_textReroll);
    f.field("_textRerollAdsRemain", &InteractableObjectManager::_textRerollAdsRemain);
    f.field("_textCountDown", &InteractableObjectManager::_textCountDown);
    f.field("_slotManager", &InteractableObjectManager::_slotManager);
    f.field("_slotHandler", &InteractableObjectManager::_slotHandler);
    f.field("_weaponUIHandler", &InteractableObjectManager::_weaponUIHandler);
    f.field("_interactableObjectHolder", &InteractableObjectManager::_interactableObjectHolder);
    f.field("_originPosition", &InteractableObjectManager::_originPosition);
    f.field("_iconAdsReroll", &InteractableObjectManager::_iconAdsReroll);
    f.field("_adjustSizeWeaponLoad", &InteractableObjectManager::_adjustSizeWeaponLoad);
    f.field("_weaponUIPrefab", &InteractableObjectManager::_weaponUIPrefab);
    f.field("_slotUIPrefab", &InteractableObjectManager::_slotUIPrefab);
    f.field("_rollWeapon", &InteractableObjectManager::_rollWeapon);
    f.field("layerFreeFastMode", &InteractableObjectManager::layerFreeFastMode);
    f.field("Sale", &InteractableObjectManager::Sale);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::InteractableObjectManager);
