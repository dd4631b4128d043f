/*
 * Shows the hero in use and previews its attack and maximum health with worn equipment. Inventory
 * events and changes of the selected hero lead to UpdateStat, which recomputes the targets
 * tempAttack and tempArmor; onLateUpdate then starts a count towards them. enableState, set in
 * onEnable and cleared by the next late update, makes UpdateStat write the numbers directly, so
 * opening the screen does not animate. Equip and unequip events also queue modifiers in
 * observeStat, which the next late update nets into one popup.
 */
#include "heroes/InventoryPanel.h"

#include <chrono>
#include <cmath>

#include "combat/fighter/CharacterCollection.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "data/inventory/EquipmentItem.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"
#include "engine/physics/Layers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/StringUtils.h"
#include "heroes/EquipmentRules.h"
#include "heroes/ItemDetailMainPanel.h"

namespace {
// Truncates before formatting, so 12.9 is passed on as 12 and -3.7 as -3.
std::string money(double value) {
    return StringUtils::convertMoneyAndAddText(static_cast<std::int64_t>(std::trunc(value)));
}

void setLayerAll(engine::SceneObject& object, int layer) {
    object.layer(layer);
    for (int i = 0; i < object.transform().childCount(); ++i)
        setLayerAll(object.transform().child(i).sceneObject(), layer);
}

// Each child is tested before its own descendants, and the object passed in is not tested itself.
// Null when no name matches.
engine::SceneObject* findDepthFirst(engine::SceneObject& object, const std::string& name) {
    for (int i = 0; i < object.transform().childCount(); ++i) {
        engine::SceneObject& child = object.transform().child(i).sceneObject();
        if (child.name() == name) return &child;
        if (engine::SceneObject* found = findDepthFirst(child, name)) return found;
    }
    return nullptr;
}
}  // namespace

int InventoryPanel::ViewDir() {
    static const int id = engine::Shader::propertyToId("_ViewDir");
    return id;
}

double InventoryPanel::CalculateFinalValue(const std::vector<StatModiferConfig>& modifiers, double baseValue) {
    return EquipmentRules::CalculateFinalValue(modifiers, baseValue);
}

void InventoryPanel::onCreate() {
    BaseCategoryInventoryPanel::onCreate();
    onItemClick.add(
        [](int, engine::ListItemView& view, engine::PointerEventData&) {
            if (auto* cell = dynamic_cast<InventorySlotUI*>(&view); cell && cell->Data && !cell->Data->Empty())
                cell->SelectItem();
        },
        this);
}

void InventoryPanel::onEnable() {
    // Set before anything else here, so that an UpdateStat during opening writes its result
    // straight to the labels.
    enableState = true;
    BaseCategoryInventoryPanel::onEnable();
    if (chooseCharacter && selectCharacter) chooseCharacter->setValueWithoutNotify(selectCharacter->value());
    if (selectCharacter) selectListener_ = selectCharacter->changed.add([this] { OnChooseCharacter(); }, this);
    // The listener only hears later changes, so the current hero has to be shown by this direct
    // call.
    OnChooseCharacter();
}

void InventoryPanel::onDisable() {
    // Pairs with the add in onEnable. Otherwise each reopening would add one more listener, and
    // the closed panel would go on rebuilding its model.
    if (selectCharacter) selectCharacter->changed.remove(selectListener_);
    BaseCategoryInventoryPanel::onDisable();
    if (engine::SceneObject* model = attachmentModel.get()) model->setActive(false);
    if (categoryPanel) categoryPanel->DataSource({});
}

void InventoryPanel::ChooseCategory(int tabIndex) {
    BaseCategoryInventoryPanel::ChooseCategory(tabIndex);
    UpdateSlot();
}

// For each equipment widget that shows no stack, calls UpdateView(true) on the cells whose item
// belongs to that widget's category, matched by ID. Ends with UpdateStat, so choosing a category
// refreshes the preview too.
void InventoryPanel::UpdateSlot() {
    for (const auto& widget : listEquipmentSlot) {
        EquipmentSlot* w = widget.get();
        if (!w || w->SlotInventory() || !w->categoryItem) continue;
        for (InventorySlotUI* cell : Items()) {
            const auto* item = cell->Data ? cell->Data->GetItem<CharacterEquipmentItem>() : nullptr;
            if (item && item->categorySlot && item->categorySlot->ID == w->categoryItem->ID) cell->UpdateView(true);
        }
    }
    UpdateStat();
}

CharacterItem* InventoryPanel::PreviewHero() const {
    const auto& heroes = CharacterCollection::Instance().items();
    // chooseCharacter is consulted only when selectCharacter is not assigned at all. A
    // selectCharacter holding an unknown id leads to the first hero instead, and an empty
    // collection gives null.
    const std::string id = selectCharacter ? selectCharacter->value() : chooseCharacter ? chooseCharacter->value() : "";
    for (const auto& hero : heroes)
        if (hero && hero->ID == id) return hero.get();
    return heroes.empty() ? nullptr : heroes.front().get();
}

// Recomputes both targets from scratch, so no earlier result feeds into the next. Without a hero
// both base values are 0.
void InventoryPanel::UpdateStat() {
    CharacterItem* hero = PreviewHero();
    const GameData* data = EquipmentRules::Record();
    int level = 0;
    if (hero && data)
        for (const auto& record : data->characterInventory)
            if (record.characterID == hero->ID) level = record.levelCharacter;
    double baseAttack = 0, baseHealth = 0;
    if (hero)
        for (const auto& stat : hero->stats) {
            if (!stat) continue;
            if (stat->StatID == "Attack") baseAttack = stat->GetValueAtLevel(level);
            else if (stat->StatID == "MaxHP") baseHealth = stat->GetValueAtLevel(level);
        }
    std::vector<StatModiferConfig> attack, health;
    // The modifier is taken by value, so the level is set on a copy and not on the item's own.
    // Modifiers of stats other than Attack and MaxHP are dropped.
    auto add = [&](StatModiferConfig m, int at) {
        m.Level(at);
        const std::string id = m.StatID();
        if (id == "Attack") attack.push_back(std::move(m));
        else if (id == "MaxHP") health.push_back(std::move(m));
    };
    if (const Inventory* inventory = data ? data->mainGameInventory.get() : nullptr)
        for (const auto& stack : inventory->slots) {
            if (!stack || !EquipmentRules::IsEquipped(*stack)) continue;
            const int at = stack->dataExtend->Level();
            const auto* item = stack->GetItem<EquipmentItem>();
            if (!item) continue;
            for (const auto& m : item->CharacterStatsBooster()) add(m, at);
            if (const auto* equipment = dynamic_cast<const CharacterEquipmentItem*>(item)) {
                const int rank = stack->dataExtend->Rank(), subRank = stack->dataExtend->Rank1();
                for (const auto& m : equipment->GetBoosters(rank, subRank)) add(m, at);
                if (auto main = equipment->GetMainBooster(rank, subRank)) add(*main, at);
            }
        }
    tempAttack = CalculateFinalValue(attack, baseAttack);
    // The members named Armor carry maximum health: their modifiers and base value come from
    // MaxHP.
    tempArmor = CalculateFinalValue(health, baseHealth);
    // Once the screen is open only the targets change here. The shown values stay behind so that
    // onLateUpdate can see the difference and animate it.
    if (!enableState) return;
    finalValueAttack = tempAttack;
    finalValueArmor = tempArmor;
    if (engine::Text* text = statAttack.get()) text->text(money(finalValueAttack));
    if (engine::Text* text = statArmor.get()) text->text(money(finalValueArmor));
    if (engine::Button* arrow = arrowAnimAttack.get()) arrow->sceneObject().setActive(false);
    if (engine::Button* arrow = arrowAnimArmor.get()) arrow->sceneObject().setActive(false);
}

void InventoryPanel::OnBusEvent(const BehaviorInventoryEvent& e) {
    Reload();
    UpdateStat();
    if (engine::SharedEvent<>* notice = onShowNotice.get()) notice->raise();
    if (e.behaviorType != BehaviorType::Equip && e.behaviorType != BehaviorType::UnEquip) return;
    const auto* item = e.currentSlot ? e.currentSlot->GetItem<CharacterEquipmentItem>() : nullptr;
    if (!item) return;
    const int rank = e.currentSlot->GetRank(), subRank = e.currentSlot->GetRank1();
    // The stack is kept with each modifier because its level is read only when the popup is built.
    for (auto& m : item->GetBoosters(rank, subRank)) observeStat.push_back({m, e.behaviorType, e.currentSlot});
    if (auto main = item->GetMainBooster(rank, subRank)) observeStat.push_back({*main, e.behaviorType, e.currentSlot});
}

void InventoryPanel::OnChooseCharacter() {
    CharacterItems.clear();
    for (const auto& hero : CharacterCollection::Instance().items()) CharacterItems.push_back(hero);
    CharacterItem* hero = PreviewHero();
    _currentCharacter = hero;
    if (engine::SceneObject* parent = attachmentModel.get()) {
        parent->setActive(true);
        for (int i = 0; i < parent->transform().childCount(); ++i)
            engine::Object::destroy(&parent->transform().child(i).sceneObject());
        currentModel = nullptr;
        if (engine::ObjectTemplate* model = hero ? hero->GetModel("UI") : nullptr) {
            engine::SceneObject& made = model->instantiate(&parent->transform());
            setLayerAll(made, engine::Layers::nameToLayer("UI"));
            currentModel = &made;
            if (engine::SceneObject* head = findDepthFirst(made, "Head")) {
                // The head stays hidden for the model's first 100 ms. The Ref is tested again in
                // the callback, because a change of hero may have destroyed the model in between.
                head->setActive(false);
                engine::Ref<engine::SceneObject> later(head);
                engine::World::current().afterWallClock(std::chrono::milliseconds(100), [later] {
                    if (engine::SceneObject* h = later.get()) h->setActive(true);
                });
            }
            for (engine::Renderer* renderer : made.getComponentsInChildren<engine::Renderer>(true)) {
                // The renderer's present block is read first and written back with one value
                // changed, so its other overrides are kept.
                engine::MaterialPropertyBlock block = renderer->propertyBlock();
                block.setFloat(ViewDir(), 1.0f);
                renderer->setPropertyBlock(block);
            }
        }
    }
    if (engine::Text* name = txtCharacterName.get()) name->text(hero ? hero->Name() : "");
    if (engine::Text* levelText = txtLevelCharacter.get()) {
        int level = 1;
        if (const GameData* data = EquipmentRules::Record(); data && hero)
            for (const auto& record : data->characterInventory)
                if (record.characterID == hero->ID) level = record.levelCharacter;
        levelText->text(engine::toString(level));
    }
    UpdateStat();
}

// Starts a count of 1 s from shown to target, or does nothing when they are equal. It does not
// change shown; the caller sets it to the target afterwards, so one change starts one tween. If
// the target goes from 100 to 150 and, while that count runs, to 180, the second count starts at
// 150 and not at the number then on the label.
void InventoryPanel::animate(double& shown, double target, engine::Text* text, engine::Button* arrow,
                             engine::TweenHandle& tween) {
    if (std::abs(shown - target) <= 1.4e-45) return;
    // The button's interactable state carries the direction: on for a rise, off for a fall.
    if (arrow) arrow->interactable(target > shown);
    tween.kill();
    // The running number lives in a float shared by the callbacks, because shown jumps to the
    // target as soon as the caller goes on.
    auto value = std::make_shared<float>(static_cast<float>(shown));
    engine::Ref<engine::Text> label(text);
    engine::Ref<engine::Button> arrowRef(arrow);
    engine::Tween& made = engine::Tweens::to([value] { return *value; },
                                             [value, label](const float& v) {
                                                 *value = v;
                                                 if (engine::Text* t = label.get()) t->text(money(v));
                                             },
                                             static_cast<float>(target), 1.0f);
    made.target(&sceneObject());
    // This points at the panel's own handle member, so the panel must outlive the tween.
    engine::TweenHandle* slot = &tween;
    made.onComplete([arrowRef, slot] {
        if (engine::Button* a = arrowRef.get()) a->sceneObject().setActive(false);
        *slot = engine::TweenHandle{};
    });
    tween = engine::TweenHandle(made);
    if (arrow) arrow->sceneObject().setActive(true);
}

void InventoryPanel::onLateUpdate() {
    BaseCategoryInventoryPanel::onLateUpdate();
    enableState = false;
    animate(finalValueArmor, tempArmor, statArmor.get(), arrowAnimArmor.get(), tweenArmor);
    animate(finalValueAttack, tempAttack, statAttack.get(), arrowAnimAttack.get(), tweenAttack);
    // Has to follow the animate calls, which need the old values as their starting points.
    finalValueArmor = tempArmor;
    finalValueAttack = tempAttack;
    if (!observeStat.empty()) buildModifyPopup();
}

// Adds up the queued modifiers per stat, equips as plus and unequips as minus, and makes a line
// for each nonzero sum. Swapping an item with 30 Attack for one with 50 before the next late
// update gives a single line of 20; equal items give no line.
void InventoryPanel::buildModifyPopup() {
    std::vector<std::shared_ptr<StatModifyInfo>> lines;
    // Each pass erases at least the front entry, so the loop takes one pass per distinct stat, and
    // 1000 is only an upper bound.
    for (int guard = 0; guard < 1000 && !observeStat.empty(); ++guard) {
        const std::string id = observeStat.front().modifier.StatID();
        StatItem* stat = observeStat.front().modifier.StatItem();
        double sum = 0;
        for (const auto& entry : observeStat)
            if (entry.modifier.StatID() == id) {
                const int at = entry.slot && entry.slot->dataExtend ? entry.slot->dataExtend->Level() : 1;
                const double v = entry.modifier.stat.GetValueAtLevel(at);
                sum += entry.BehaviorType == BehaviorType::Equip ? v : -v;
            }
        if (sum != 0) lines.push_back(std::make_shared<StatModifyInfo>(StatModifyInfo{stat, static_cast<float>(sum)}));
        std::erase_if(observeStat, [&](const StatModiferBehavior& e) { return e.modifier.StatID() == id; });
    }
    // Emptied before the prefab test, since a queue left filled would bring onLateUpdate back here
    // every frame.
    observeStat.clear();
    BoxModifyStatUI* prefab = boxModifyPrefab.get();
    if (!prefab) return;
    ItemDetailMainPanel* router = ItemDetailMainPanel::Instance.get();
    engine::Transform* parent = router ? &router->transform() : transform().parent();
    engine::SceneObject& made = engine::instantiate(prefab->sceneObject(), parent, true);
    if (auto* box = made.getComponent<BoxModifyStatUI>()) {
        box->DataSource(lines);
        lastModifyBox = box;
    }
}

void InventoryPanel::describe(engine::FieldList<InventoryPanel>& f) {
    f.base<BaseCategoryInventoryPanel>();
    f.field("txtLevelCharacter", &InventoryPanel::txtLevelCharacter);
    f.field("txtCharacterName", &InventoryPanel::txtCharacterName);
    f.field("attachmentModel", &InventoryPanel::attachmentModel);
    f.field("maxColum", &InventoryPanel::maxColum);
    f.field("chooseCharacter", &InventoryPanel::chooseCharacter);
    f.field("selectCharacter", &InventoryPanel::selectCharacter);
    f.field("statAttack", &InventoryPanel::statAttack);
    f.field("statArmor", &InventoryPanel::statArmor);
    f.field("arrowAnimAttack", &InventoryPanel::arrowAnimAttack);
    f.field("arrowAnimArmor", &InventoryPanel::arrowAnimArmor);
    f.field("listEquipmentSlot", &InventoryPanel::listEquipmentSlot);
    f.field("onShowNotice", &InventoryPanel::onShowNotice);
    f.field("boxModifyPrefab", &InventoryPanel::boxModifyPrefab);
}

ENGINE_KIND(InventoryPanel);
