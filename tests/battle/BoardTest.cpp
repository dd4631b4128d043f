/*
 * Builds a playable weapon board out of plain scene objects and gives tests the means to drive and
 * inspect it. SetUp loads the content, stores a hero and its inventory in the global variables,
 * wires grid, handlers and manager together and initialises them. Tests then call startBoard, put
 * chosen pieces in the row with offer or slotOffer, and move them through pointer events sent to
 * the event system, with frames stepped in between. expectLinksAgree finally compares three
 * records of the same state: the cell links, the placed pieces and the battle inventory.
 */
#include "battle/BoardTest.h"

#include <algorithm>

#include "battle/AdjustSizeWeaponLoad.h"
#include "battle/ButtonAnimation.h"
#include "battle/DragAndDrop.h"
#include "battle/LayoutControl.h"
#include "battle/SlotUnlockDefaultSO.h"
#include "data/CharacterInstanceSave.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/ItemInstance.h"
#include "data/inventory/SlotInventory.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/state/SharedVariable.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "heroes/InventoryVariable.h"

namespace board_test {

using namespace Trovek;
using engine::SceneObject;

namespace {

SceneObject& rect(const std::string& name, engine::Transform& parent, engine::Vector2 size = {100, 100}) {
    SceneObject& o = SceneObject::create(name, parent);
    o.addComponent<engine::RectTransform>().sizeDelta(size);
    return o;
}

// With `hits` false the image is no raycast target, so a press goes through it to whatever lies
// beneath.
engine::Image& image(const std::string& name, engine::Transform& parent, bool hits = true) {
    engine::Image& i = rect(name, parent).addComponent<engine::Image>();
    i.raycastTarget = hits;
    return i;
}

template <class T>
T& button(const std::string& name, engine::Transform& parent) {
    SceneObject& o = rect(name, parent);
    o.addComponent<engine::Image>();
    o.addComponent<engine::Button>();
    return o.addComponent<T>();
}

// The piece is assembled on an inactive object, captured as a template and then destroyed, so only
// the template in the asset database remains. The returned reference belongs to that database,
// which has to be the current one already.
engine::ObjectTemplate& weaponTemplate() {
    SceneObject& root = SceneObject::create("WeaponPiece", false);
    root.addComponent<engine::RectTransform>();
    auto& piece = root.addComponent<WeaponUI>();
    root.addComponent<DragAndDrop>();
    piece._audioSource = &root.addComponent<engine::AudioSource>();
    piece._iconBubble = &image("Bubble", root.transform());
    piece._iconBackgroudAds = &image("BackgroundAds", root.transform());
    piece._iconRarity = &image("Rarity", root.transform());
    piece._icon = &image("Icon", root.transform());
    SceneObject& lucky = rect("Lucky", root.transform());
    lucky.addComponent<engine::Text>().raycastTarget = false;
    piece.textLucky = &lucky.addComponent<engine::TypewriterText>();
    piece._mergeEffect = &rect("MergeEffect", root.transform());
    auto& prefab = engine::AssetDatabase::current().add(engine::ObjectTemplate::capture(root, "WeaponPiece"));
    engine::Object::destroy(&root);
    return prefab;
}

engine::ObjectTemplate& slotTemplate() {
    SceneObject& root = SceneObject::create("SlotPiece", false);
    root.addComponent<engine::RectTransform>();
    auto& piece = root.addComponent<SlotUI>();
    root.addComponent<DragAndDrop>();
    piece._iconBubble = &image("Bubble", root.transform());
    piece._icon = &image("Icon", root.transform());
    auto& prefab = engine::AssetDatabase::current().add(engine::ObjectTemplate::capture(root, "SlotPiece"));
    engine::Object::destroy(&root);
    return prefab;
}

}  // namespace

void BoardTest::SetUp() {
    WorldTest::SetUp();
    // The board keeps the fast mode's start in the save store: never in the machine's own.
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    auto& assets = engine::AssetDatabase::current();
    assets.loadFolder(TROVEK_CONTENT_DIR);
    hub_ = GlobalVariables::Instance().get();
    ASSERT_TRUE(hub_);
    CharacterInstanceSave hero;
    hero.characterID = "Knight";
    hub_->mainCharacterDataVariable->value(hero);
    // Read back from the variable rather than from the local `hero`, so the battle inventory is
    // the one held by the stored record.
    hub_->mainInventory->value(hub_->mainCharacterDataVariable->value().inventory);
    hub_->currentChapter->value(1);
    hub_->currentWave->value(0);

    engine::Screen::setResolution(1080, 1920);
    SceneObject& canvasObject = SceneObject::create("Canvas");
    canvasObject.addComponent<engine::RectTransform>();
    engine::Canvas& canvas = canvasObject.addComponent<engine::Canvas>();
    canvasObject.addComponent<engine::GraphicRaycaster>();
    canvas.refreshPlacement();

    engine::ObjectTemplate& weaponPrefab = weaponTemplate();
    engine::ObjectTemplate& slotPrefab = slotTemplate();

    // Created inactive and switched on only after the last field is wired, so no component on the
    // board becomes active with its references still null.
    root_ = &SceneObject::create("Board", canvasObject.transform(), false);
    root_->addComponent<engine::RectTransform>();
    SceneObject& gridObject = rect("Grid", root_->transform());
    grid_ = &gridObject.addComponent<SlotManager>();
    auto& layout = gridObject.addComponent<LayoutControl>();
    layout._bacground = rect("Frame", gridObject.transform()).getComponent<engine::RectTransform>();
    // Both lists are filled in the same order, so index i means the same cell to the grid and to
    // the layout. Valid cell indices run from 0 to 34, the range expectLinksAgree walks.
    for (int i = 0; i < 35; ++i) {
        SceneObject& cell = rect("Cell" + std::to_string(i), gridObject.transform(), {150, 150});
        Slot& slot = cell.addComponent<Slot>();
        slot._canvasGroup = &cell.addComponent<engine::CanvasGroup>();
        slot._icon = &image("Icon", cell.transform(), false);
        slot._iconLock = &image("Lock", cell.transform(), false);
        grid_->_slots.emplace_back(&slot);
        layout._slots.emplace_back(&slot);
    }
    grid_->_layoutControl = &layout;
    grid_->_slotUnlockDefaultSO = assets.find<Sabrel::UI::Battle::SlotUnlockDefaultSO>("SlotUnlockDefault");

    SceneObject& pieces = rect("Pieces", root_->transform());
    SceneObject& pickup = rect("Pickup", root_->transform());
    SceneObject& origin = rect("Origin", root_->transform());
    origin.transform().localPosition(engine::Vector3(0, -700, 0));

    weapons_ = &root_->addComponent<WeaponUIHandler>();
    // Weapon handler, slot handler and manager share this one holder, so weapon and slot pieces
    // end up under the same parent. The pickup holder is likewise shared by the two handlers.
    weapons_->_interactableObjectHolder = &pieces.transform();
    weapons_->_pickupInteractableObjectHolder = &pickup.transform();
    auto& slots = root_->addComponent<SlotHandler>();
    slots._interactableObjectHolder = &pieces.transform();
    slots._pickupInteractableObjectHolder = &pickup.transform();

    board_ = &root_->addComponent<InteractableObjectManager>();
    board_->_slotManager = grid_;
    board_->_weaponUIHandler = weapons_;
    board_->_slotHandler = &slots;
    board_->_interactableObjectHolder = &pieces.transform();
    board_->_originPosition = &origin.transform();
    board_->_weaponUIPrefab = &weaponPrefab;
    board_->_slotUIPrefab = &slotPrefab;
    SceneObject& buttons = rect("Buttons", root_->transform());
    buttons.transform().localPosition(engine::Vector3(0, 850, 0));
    board_->_buttonHolder = &buttons.addComponent<engine::CanvasGroup>();
    board_->_buttonReroll = &button<Sabrel::UI::ButtonAnimation>("Reroll", buttons.transform());
    board_->_textReroll =
        &rect("RerollLabel", board_->_buttonReroll->sceneObject().transform()).addComponent<engine::Text>();
    board_->_iconAdsReroll = &rect("RerollVideo", board_->_buttonReroll->sceneObject().transform());
    board_->_buttonBeginWave = &button<Sabrel::UI::ButtonAnimation>("BeginWave", buttons.transform());
    board_->_buttonGetSlotByReward = &button<Sabrel::UI::ButtonAnimation>("ExtraSlot", buttons.transform());
    board_->_buttonOpenTreasure = &button<Sabrel::UI::ButtonAnimation>("OpenTreasure", root_->transform());
    board_->_buttonFastMode = &button<engine::Button>("FastMode", root_->transform());
    board_->_textCountDown = &rect("FastModeTime", root_->transform()).addComponent<engine::Text>();
    board_->layerFreeFastMode = &rect("FastModeFree", root_->transform());
    SceneObject& bar = rect("WeaponBar", root_->transform(), {700, 300});
    bar.addComponent<engine::GridLayoutGroup>();
    board_->_adjustSizeWeaponLoad = &bar.addComponent<Sabrel::AdjustSizeWeaponLoad>();
    board_->_weaponLoadHolder = &bar.addComponent<engine::CanvasGroup>();
    root_->setActive(true);

    // The grid is initialised first because the board works on it through _slotManager.
    grid_->Init(0);
    board_->Init();
}

// Undoes SetUp in reverse: the save store was installed after the base fixture's setup, so it is
// removed before the base fixture's teardown.
void BoardTest::TearDown() {
    engine::SaveStore::setCurrent(nullptr);
    WorldTest::TearDown();
}

Inventory& BoardTest::inventory() const { return *hub_->mainInventory->value(); }

// An unknown id throws with its name instead of handing on a null. The reference is to the shared
// asset, not a copy, so a test that writes to it changes the configuration for everything that
// uses it.
WeaponConfig& BoardTest::weapon(const std::string& id) const {
    auto* config = engine::AssetDatabase::current().find<WeaponConfig>(id);
    if (!config) throw std::runtime_error("no weapon " + id);
    return *config;
}

// Pass false to leave the first treasure closed, so that a test can add its own offers to the row.
// The final settle lets the tweens finish before positions are read.
void BoardTest::startBoard(bool openTreasure) {
    board_->ActiveTreasureOnBeginBattle();
    board_->BeginBattle();
    if (openTreasure) board_->OpenTreasure();
    settle();
}

// Follows the board's own path for an offer: take a piece, initialise it, rearrange the row. The
// override has to be set before the piece is initialised, since that narrows the choice to the one
// weapon asked for. Settling matters because drag and tap read the piece's position at once.
WeaponUI& BoardTest::offer(const std::string& id) {
    WeaponUIHandler::overrideWeapon = {&weapon(id)};
    WeaponUI* piece = board_->TakeWeaponPiece();
    weapons_->InitializeAndAddWeapon(*piece, weapon(id).Rarity, RequireRewardVideo::None, 0);
    board_->RearrangeUnassignedWeapon();
    settle();
    return *piece;
}

SlotUI& BoardTest::slotOffer(Sabrel::UI::Battle::InteractableObjectType type, RequireRewardVideo require) {
    auto* piece = dynamic_cast<SlotUI*>(board_->TakeSlotPiece());
    board_->GetSlotHandler()->InitializeAndAddSlot(*piece, type, require);
    board_->RearrangeUnassignedWeapon();
    settle();
    return *piece;
}

// Slot pieces share the row with weapons; they fail the cast and drop out, while the order of the
// weapons is kept.
std::vector<WeaponUI*> BoardTest::weaponOffers() const {
    std::vector<WeaponUI*> out;
    for (InteractableObject* p : board_->Offers())
        if (auto* w = dynamic_cast<WeaponUI*>(p)) out.push_back(w);
    return out;
}

// Goes from the board's frame to world space, then to the screen. The camera is null because the
// canvas is an overlay.
engine::Vector2 BoardTest::screenOf(const engine::Vector3& boardPoint) const {
    const engine::Vector3 world = root_->transform().transformPoint(boardPoint);
    return engine::RectTransformUtility::worldToScreenPoint(nullptr, world);
}

// The start is read before the press, as the piece moves afterwards. The pointer first travels 12
// units up and keeps that lift to the end, so a drag to (0, 300, 0) releases at (0, 312, 0) with
// the piece's centre 12 below the pointer. Each event gets a frame of its own, so press, moves and
// release are not run together.
void BoardTest::drag(InteractableObject& piece, const engine::Vector3& to) {
    auto& events = engine::EventSystem::current();
    const engine::Vector3 from = piece.Position();
    const engine::Vector3 lift(0, 12, 0);
    events.pointerDown(screenOf(from));
    step();
    events.pointerMove(screenOf(from + lift));
    step();
    events.pointerMove(screenOf(to + lift));
    step();
    events.pointerUp(screenOf(to + lift));
    step();
    settle();
}

void BoardTest::drag(InteractableObject& piece, int cell) {
    drag(piece, LayoutControl::PositionByCoordinate(LayoutControl::CoordinateByIndex(cell)));
}

// The pointer goes down, is held for one step of `seconds` and is released without a move event;
// `pixels` shifts only the release point, sideways on the screen. Unlike drag it does not settle,
// so the caller sees the board one frame after the release.
void BoardTest::tap(InteractableObject& piece, float seconds, float pixels) {
    auto& events = engine::EventSystem::current();
    const engine::Vector3 at = piece.Position();
    events.pointerDown(screenOf(at));
    step(seconds);
    events.pointerUp(screenOf(at) + engine::Vector2(pixels, 0));
    step();
}

// Gives one string per unit of quantity, so a stack of two equipped level 1 Crossbows yields
// "Crossbow@1" twice. A weapon that is not equipped is still listed, but marked; one without
// instance data comes out as "(unequipped)" with level 0. Sorting makes the result independent of
// slot order.
std::vector<std::string> BoardTest::equippedWeapons() const {
    std::vector<std::string> ids;
    for (const auto& slot : inventory().slots) {
        if (!slot || !dynamic_cast<WeaponConfig*>(slot->Item())) continue;
        const auto* data = dynamic_cast<const ItemInstance*>(slot->dataExtend.get());
        for (int i = 0; i < slot->quantity; ++i)
            ids.push_back(slot->item + (data && data->isEquip ? "" : "(unequipped)") + "@" +
                          std::to_string(data ? data->levelItem : 0));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Null means that no piece is linked to the cell. The index is not checked, so it must lie within
// the board.
WeaponUI* BoardTest::onCell(int cell) const {
    return board_->_weaponSlotLinks[static_cast<size_t>(cell)].WeaponUI.get();
}

void BoardTest::expectLinksAgree() const {
    for (int i = 0; i < 35; ++i)
        if (WeaponUI* w = onCell(i)) {
            const auto& cells = w->CurrentAttachSlot;
            EXPECT_NE(std::find(cells.begin(), cells.end(), i), cells.end()) << "cell " << i;
            EXPECT_EQ(w->State(), InteractableObjectState::Take) << "cell " << i;
            EXPECT_EQ(grid_->GetSlotByID(i)->State(), Slot::SlotState::Filled) << "cell " << i;
        }
    std::vector<std::string> placed;
    // The reverse direction catches what the cell loop cannot: a placed piece that claims a cell
    // whose link is empty or names another piece.
    for (WeaponUI* w : board_->PlacedWeapons()) {
        for (int c : w->CurrentAttachSlot) EXPECT_EQ(onCell(c), w) << w->GetWeaponConfig()->ID;
        EXPECT_TRUE(w->SlotInventory) << w->GetWeaponConfig()->ID;
        // LevelWeapon counts from 0 and the inventory's levels from 1, so a piece at 0 is written
        // as "@1". These strings never carry the unequipped mark, so a placed weapon whose entry
        // is not equipped fails the comparison.
        placed.push_back(w->GetWeaponConfig()->ID + "@" + std::to_string(w->LevelWeapon() + 1));
    }
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(equippedWeapons(), placed) << "the battle inventory's weapons are the placed weapons";
}

}  // namespace board_test
