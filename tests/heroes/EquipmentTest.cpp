/*
 * Builds the world the equipment tests run in: the game's content on an in-memory store, a started
 * game manager, and small screens put together from code. SetUp has to come first, because the
 * helpers look things up among the loaded assets and reach the record through GlobalVariables. The
 * stack helpers and the screens work on that one live record, so a test can change data and watch
 * a screen follow. Screens are created inactive, get their references, and are switched on last,
 * so their components do not wake half wired. The detail, grid and merge screens are built once
 * per test, while slot widgets are new on each call.
 */
#include "heroes/EquipmentTest.h"

#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "data/inventory/ItemInstance.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Error.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/ImageSpritePicker.h"

namespace equip_test {

namespace {
engine::SceneObject& child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::create(name, parent.transform());
}
// Returns the component rather than its object, so a screen's field can take the address directly.
template <class T>
T& part(engine::SceneObject& parent, const std::string& name) {
    return child(parent, name).addComponent<T>();
}
engine::SceneObject& rect(engine::SceneObject& parent, const std::string& name, float w, float h) {
    engine::SceneObject& o = child(parent, name);
    o.addComponent<engine::RectTransform>().sizeDelta({w, h});
    return o;
}
}  // namespace

// The order matters. The base resets the world first, since that reset would drop the bus
// subscriptions. The logs then listen before the game manager starts, and so also catch what it
// raises while starting.
void EquipmentTest::SetUp() {
    WorldTest::SetUp();
    toasts.listen();
    inventoryEvents.listen();
    equipEvents.listen();
    upgradeEvents.listen();
    combineEvents.listen();
    rewardEvents.listen();
    // Has to be in place before the game manager is created, so that the manager starts on an
    // empty store and not on an earlier test's save.
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    auto& assets = engine::AssetDatabase::current();
    assets.loadFolder(TROVEK_CONTENT_DIR);
    assets.find<engine::ObjectTemplate>("GameManager")->instantiate();
    // Gives the new manager a step to run before its record variable is used below.
    step();
    // The callback holds its own share of the counter, so it stays valid even if it is called
    // after the fixture is gone. It is added after the start-up step, so saves() leaves out
    // changes made during start-up.
    auto counter = saves_;
    GlobalVariables::Instance()->gameDataVariable->changed.add([counter] { ++*counter; }, this);
}

void EquipmentTest::TearDown() {
    // Checked before the base teardown, while this test's log is still there to read.
    for (const auto& line : log().lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    WorldTest::TearDown();
    // Puts an empty store in place so nothing saved here reaches the next test.
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
}

// A reference to the live value: writing through it changes the running game at once but does not
// announce a change, so saves() does not go up and screens may need an explicit refresh.
GameData& EquipmentTest::record() { return GlobalVariables::Instance()->gameDataVariable->value(); }
Inventory& EquipmentTest::inventory() { return *record().mainGameInventory; }

CharacterEquipmentItem& EquipmentTest::item(const std::string& id) {
    auto* found = engine::AssetDatabase::current().find<CharacterEquipmentItem>(id);
    // Throwing with the id makes a misspelt name fail the test with a clear message instead of a
    // null dereference.
    if (!found) throw engine::Error("no equipment " + id);
    return *found;
}

EquipmentCategorySlot& EquipmentTest::category(const std::string& id) {
    auto* found = engine::AssetDatabase::current().find<EquipmentCategorySlot>(id);
    if (!found) throw engine::Error("no slot category " + id);
    return *found;
}

std::shared_ptr<SlotInventory> EquipmentTest::give(const std::string& id, int rank, int subRank, int level,
                                                   bool equipped, int indexSlot) {
    ItemInstance data;
    // A negative rank takes the item's own base rank, so an item of base rank 3 given with -1 gets
    // a stack of rank 3. Zero is a real rank and is kept as it is.
    data.rank = rank < 0 ? item(id).rank : rank;
    data.rank1 = subRank;
    data.levelItem = level;
    data.isEquip = equipped;
    data.indexSlot = indexSlot;
    return inventory().AddItem(&item(id), 1, &data);
}

// Replaces the amount instead of adding to it: holding 1000 and then 2 leaves 2. An unknown id
// throws.
void EquipmentTest::hold(const std::string& id, int amount) {
    auto* found = engine::AssetDatabase::current().find<RPG::Scripts::Inventory::BaseItem>(id);
    if (!found) throw engine::Error("no item " + id);
    inventory().SetQuantity(found, amount);
}

int EquipmentTest::held(const std::string& id) {
    auto* found = engine::AssetDatabase::current().find<RPG::Scripts::Inventory::BaseItem>(id);
    return inventory().GetQuantity(found);
}

GameData EquipmentTest::saved() { return engine::SaveStore::current().load("MainGame", GameData{}); }

EquipmentSlot& EquipmentTest::slotWidget(const std::string& categoryID) {
    engine::SceneObject& root = engine::SceneObject::create("Slot" + categoryID, false);
    auto& widget = root.addComponent<EquipmentSlot>();
    widget.categoryItem = &category(categoryID);
    // Sits on the root and not under the worn layer, so the placeholder can show while that layer
    // is hidden.
    widget.icon = &part<engine::Image>(root, "Placeholder");
    // Frame, icon, level and arrow all hang under this layer, so switching it off hides everything
    // drawn for a worn stack in one go.
    engine::SceneObject& layer = child(root, "Worn");
    widget.slot = &layer.addComponent<UIElement>();
    engine::SceneObject& frame = child(layer, "Frame");
    // The picker works on an image of the same object, so the image is added before it.
    frame.addComponent<engine::Image>();
    auto& picker = frame.addComponent<ImageSpritePicker>();
    // The position in the list is the rank: entry 3 holds RankFrame3. Ranks run from 0 to 5, hence
    // six frames, and they must be added in this order.
    for (int r = 0; r < 6; ++r)
        picker.frames.emplace_back(
            engine::AssetDatabase::current().find<engine::Sprite>("RankFrame" + std::to_string(r)));
    widget.frameRank.emplace_back(&picker);
    widget.iconEquipment = &part<engine::Image>(layer, "Icon");
    widget.levelText = &part<engine::Text>(layer, "Level");
    widget.arrowUpgrade = &child(layer, "Arrow");
    root.setActive(true);
    return widget;
}

// Fills in only the worn layer and the level text besides category and index, so a test that reads
// another part has to add it here.
PetEquipmentSlot& EquipmentTest::petWidget(int index) {
    engine::SceneObject& root = engine::SceneObject::create("Pet" + std::to_string(index), false);
    auto& widget = root.addComponent<PetEquipmentSlot>();
    widget.categoryItem = &category("SlotPet");
    widget.indexSlot = index;
    widget.slot = &child(root, "Worn").addComponent<UIElement>();
    widget.levelText = &part<engine::Text>(root, "Level");
    root.setActive(true);
    return widget;
}

EquipmentItemDetailPanel& EquipmentTest::detail() {
    // The test framework makes a new fixture for each test, so this cached pointer starts out null
    // and does not carry over a panel from an earlier world.
    if (detail_) return *detail_;
    engine::SceneObject& root = engine::SceneObject::create("EquipmentDetail", false);
    auto& panel = root.addComponent<EquipmentItemDetailPanel>();
    panel.container = &root.addComponent<UIElement>();
    panel.nameItemText = &part<engine::Text>(root, "Name");
    panel.levelText = &part<engine::Text>(root, "Level");
    // Set before the panel is switched on, so the pattern is already on the label when the panel
    // first wakes.
    panel.levelText->text("{0}/{1}");
    engine::SceneObject& equipButton = child(root, "Equip");
    panel.btnEquipment = &equipButton.addComponent<engine::Button>();
    // No field of the panel points to this label. It can be reached only as a child of the button.
    part<engine::Text>(equipButton, "Label");
    panel.btnUpgrade = &part<engine::Button>(root, "Upgrade");
    panel.btnQuickUpgrade = &part<engine::Button>(root, "QuickUpgrade");
    // Loops over the addresses of the two fields, so the assignment at the end writes into the
    // panel itself. Comparing the address picks the object's name.
    for (auto* price : {&panel.price1, &panel.price2}) {
        engine::SceneObject& line = child(root, price == &panel.price1 ? "Price1" : "Price2");
        auto& ui = line.addComponent<PriceItemUI>();
        ui.price = &part<engine::Text>(line, "Amount");
        *price = &ui;
    }
    panel.limitLevelLayer = &child(root, "AtCap");
    panel.notifications.emplace_back(&child(root, "Hint"));
    panel.fillLevel = &part<engine::Image>(root, "Fill");
    root.setActive(true);
    detail_ = &panel;
    return panel;
}

EquipmentItemDetailPanel& EquipmentTest::show(const std::shared_ptr<SlotInventory>& stack) {
    EquipmentItemDetailPanel& panel = detail();
    // The panel is shared by all calls in a test and may have been closed by an earlier action, so
    // it is opened again before it gets the stack.
    panel.sceneObject().setActive(true);
    panel.SetData(stack);
    return panel;
}

InventoryPanel& EquipmentTest::grid() {
    if (grid_) return *grid_;
    engine::SceneObject& root = engine::SceneObject::create("Equipment", false);
    // At an item extent of 100, a height of 5000 has room for 50 rows, so a test's stacks fit
    // without scrolling.
    root.addComponent<engine::RectTransform>().sizeDelta({500, 5000});
    auto& panel = root.addComponent<InventoryPanel>();
    // The game manager points this variable at the saved main inventory.
    panel.mainInventory = engine::AssetDatabase::current().find<InventoryVariable>("MainGameInventory");
    // Both selection variables are the loaded assets, not copies, so a test that changes one
    // changes what the panel reads.
    panel.selectCharacter =
        engine::AssetDatabase::current().find<engine::SharedVariable<std::string>>("SelectCharacter");
    panel.chooseCharacter =
        engine::AssetDatabase::current().find<engine::SharedVariable<std::string>>("ChooseCharacter");
    panel.content = rect(root, "Content", 500, 0).getComponent<engine::RectTransform>();
    panel.itemExtent = 100;
    panel.itemFactory = [](engine::Transform& parent) -> engine::ListItemView& {
        engine::SceneObject& cell = engine::SceneObject::create("Cell", parent);
        cell.addComponent<engine::RectTransform>();
        auto& view = cell.addComponent<InventorySlotUI>();
        view.objNotice = &child(cell, "Hint");
        view.equipped = &child(cell, "Worn");
        return view;
    };
    // Pets are left out, so this grid is set up with three categories, in this order.
    for (const char* id : {"MainWeapon", "SlotArmor", "SlotRing"}) {
        CategoryInfo info;
        info.categoryItem = &category(id);
        panel.displayCategory.push_back(info);
    }
    engine::SceneObject& tabs = child(root, "Tabs");
    auto& tabRow = tabs.addComponent<CategoryPanel>();
    // The template is inactive and lives in the same row that receives the real tabs, so it does
    // not appear as an extra one.
    engine::SceneObject& tabTemplate = engine::SceneObject::create("Tab", tabs.transform(), false);
    tabRow.itemTemplate = &tabTemplate.addComponent<InventoryCategoryUI>();
    tabRow.attachMent = &tabs;
    panel.categoryPanel = &tabRow;
    panel.statAttack = &part<engine::Text>(root, "Attack");
    panel.statArmor = &part<engine::Text>(root, "Health");
    // Stays inactive, unlike the other roots: the panel gets it as a prefab to make its popups
    // from, not as a popup to show.
    engine::SceneObject& popup = engine::SceneObject::create("StatPopup", false);
    auto& box = popup.addComponent<BoxModifyStatUI>();
    engine::SceneObject& line = engine::SceneObject::create("Line", popup.transform(), false);
    auto& lineView = line.addComponent<StatModifyItemUI>();
    lineView.valueChange = &part<engine::Text>(line, "Value");
    box.itemTemplate = &lineView;
    box.attachMent = &popup;
    panel.boxModifyPrefab = &box;
    root.setActive(true);
    grid_ = &panel;
    return panel;
}

// Goes through grid(), so the first call also builds the screen. Null and empty cells both become
// a dash, which keeps the positions of the cells after them.
std::vector<std::string> EquipmentTest::gridShows() {
    std::vector<std::string> out;
    for (InventorySlotUI* cell : grid().Items()) {
        const auto& s = cell->Data;
        out.push_back(!s || s->Empty()
                          ? "-"
                          : s->item + " " + std::to_string(s->GetRank()) + "." + std::to_string(s->GetRank1()));
    }
    return out;
}

PanelCombine& EquipmentTest::merge() {
    if (merge_) return *merge_;
    engine::SceneObject& root = engine::SceneObject::create("Merge", false);
    root.addComponent<engine::RectTransform>().sizeDelta({500, 5000});
    auto& panel = root.addComponent<PanelCombine>();
    panel.content = rect(root, "Content", 500, 0).getComponent<engine::RectTransform>();
    panel.itemExtent = 100;
    auto* select = engine::AssetDatabase::current().find<SlotInventoryVariable>("SlotSelect");
    // The content may have no such variable, so one is created then. The panel and its cells must
    // share the same one, or a choice made in a cell would not reach the panel.
    if (!select) select = &engine::AssetDatabase::current().create<SlotInventoryVariable>("SlotSelect");
    panel.slotSelect = select;
    // The panel keeps this factory after the function has returned, so the pointer is captured by
    // value. A reference to the local would dangle.
    panel.itemFactory = [select](engine::Transform& parent) -> engine::ListItemView& {
        // Inactive until its references are set, then switched on just before it is returned.
        engine::SceneObject& cell = engine::SceneObject::create("Cell", parent, false);
        cell.addComponent<engine::RectTransform>();
        auto& view = cell.addComponent<InventorySlotMerge>();
        view.selectSlot = select;
        view.notSuitable = &part<engine::Image>(cell, "NotSuitable");
        view.selectSlotLayer = &part<engine::Image>(cell, "Chosen");
        view.notifyMerge = &child(cell, "ThreeOfAKind");
        cell.setActive(true);
        return view;
    };
    auto mergeCell = [&](const std::string& name) {
        engine::SceneObject& o = child(root, name);
        auto& c = o.addComponent<SlotMergeItemUI>();
        c.container = &child(o, "Body").addComponent<UIElement>();
        return &c;
    };
    // One cell for the main stack and one for each of its two materials. The result has a cell of
    // its own outside this list.
    for (int i = 0; i < 3; ++i) panel.requireMerge.emplace_back(mergeCell("Cell" + std::to_string(i)));
    panel.resultMerge = mergeCell("Result");
    panel.btnCombine = &part<engine::Button>(root, "Merge");
    panel.containerListWeapon = &child(root, "List").addComponent<UIElement>();
    panel.statPanel = &child(root, "Stats").addComponent<UIElement>();
    root.setActive(true);
    merge_ = &panel;
    return panel;
}

}  // namespace equip_test
