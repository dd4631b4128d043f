/*
 * Draws one roster cell from its record and carries out its taps: choosing a hero, putting it in
 * use, and unlocking it in one of two ways. setData and changes of the two shared variables both
 * end in UpdateView, which picks the layer to show and then fills it. The tap operations do not
 * redraw the cell themselves; they write chooseCharacter or selectCharacter, and the listeners
 * added in onEnable bring on the redraw, also in other enabled cells that share the variables.
 * Both unlock paths settle the payment first and then meet in Unlock, which raises the level and
 * saves.
 */
#include "heroes/CharacterSelectItemUI.h"

#include "combat/fighter/CharacterItem.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameManager.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/StringUtils.h"
#include "framework/ui/MaskedObject.h"
#include "heroes/HeroBluePrintItem.h"
#include "heroes/HeroRecords.h"

namespace {

// Like the helpers below, it passes over a reference that is not set, so a cell can be built
// without some of its widgets.
void setShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->setActive(shown);
}

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text(value);
}

void setSprite(const engine::Ref<engine::Image>& image, engine::Sprite* sprite) {
    if (engine::Image* i = image.get()) i->sprite(sprite);
}

// Shown with its animation; hidden at once, without one.
void showElement(const engine::Ref<UIElement>& element, bool shown) {
    UIElement* e = element.get();
    if (!e) return;
    if (shown) e->show();
    else e->close(true);
}

std::string stringValue(const engine::Ref<engine::SharedVariable<std::string>>& variable) {
    return variable ? variable->value() : std::string();
}

}  // namespace

CharacterItem* CharacterSelectItemUI::hero() const { return HeroRecords::Hero(heroID()); }

// The base takes the record first, because UpdateView reads it from _data. The flag is false since
// this draw comes from new data and not from a variable change.
void CharacterSelectItemUI::setData(HeroRecord record) {
    BaseItem::setData(std::move(record));
    UpdateView(false);
}

// Settles the state from the top down: coming soon, empty, hero not found, then the full draw.
// Each early case returns before the steps that need what it lacks, so item may be null until the
// third test has passed. fromEvent only matters to applyLayering.
void CharacterSelectItemUI::UpdateView(bool fromEvent) {
    const CharacterInstanceSave* record = _data.get();
    CharacterItem* item = hero();
    if (item && item->comingSoon) {
        setShown(comingSoonLayer, true);
        setShown(emptyLayer, false);
        setShown(fillLayer, false);
        setSprite(iconComingSoon, item->Icon());
        return;
    }
    const bool filled = record && !record->characterID.empty();
    setShown(comingSoonLayer, false);
    setShown(emptyLayer, !filled);
    setShown(fillLayer, filled);
    if (!filled) return;
    if (!item) {
        engine::Log::warning("Hero roster: no hero \"" + record->characterID + "\" in the hero collection");
        return;
    }

    const std::string id = record->characterID;
    const std::string chosenID = stringValue(chooseCharacter);
    const std::string inUseID = stringValue(selectCharacter);
    const bool chosen = id == chosenID;
    const bool inUse = id == inUseID;
    const bool locked = record->levelCharacter <= 0;

    setText(levelText, std::to_string(record->levelCharacter));
    setText(nameText, item->Name());
    setSprite(icon, item->Icon());
    setShown(usingLayer, inUse);
    if (engine::Button* lock = lockLayer.get()) lock->sceneObject().setActive(record->levelCharacter == 0);
    setShown(selector, chosen);
    // The background is that of the chosen hero, not of this cell's own hero, so a change of
    // choice can alter it in cells that were not tapped. It keeps its last sprite when the hero or
    // the entry is not found.
    if (engine::Image* bg = background.get())
        if (CharacterItem* chosenHero = HeroRecords::Hero(chosenID))
            if (const DictionarySprite* entry = chosenHero->GetIconDict("BackgroundUI"))
                bg->sprite(entry->Value().get());
    setShown(notice, IsAbleUpgrade());

    // Blueprint progress.
    HeroBluePrintItem* bluePrint = HeroBluePrintItem::Of(id);
    const int have = HeroRecords::Held(bluePrint);
    // A locked hero without an upgradeConfig takes the default that a fresh CharacterUpgradeConfig
    // carries. For an owned hero without a GameConfig, need stays 0.
    double need = 0;
    if (locked)
        need =
            item->upgradeConfig ? item->upgradeConfig->bluePrintToUnlock : CharacterUpgradeConfig{}.bluePrintToUnlock;
    else if (GameConfig* config = HeroRecords::Config()) need = config->bluePrintAscendHero.GetValueLevel(record->rank);
    const std::string progress = StringUtils::FormartString("{0}/{1}", have, need);
    setText(bluePrintText, progress);
    setText(bluePrintText2, progress);
    // With 5 held of 20 needed the fill is 0.25. A need of 0 shows a full bar instead of dividing
    // by zero.
    if (engine::Image* fill = fillBluePrint.get()) fill->fillAmount(need > 0 ? static_cast<float>(have / need) : 1.0f);
    setSprite(iconBluePrint, bluePrint ? bluePrint->Icon() : nullptr);
    setSprite(iconBluePrint2, bluePrint ? bluePrint->Icon() : nullptr);

    // The second way to unlock.
    if (item->upgradeConfig) {
        const PriceConfig& price = item->upgradeConfig->unlockPrice;
        setText(priceText, StringUtils::addDotMoney(static_cast<std::int64_t>(price.value.GetValueLevel(0))));
        setSprite(iconUnlock, price.item ? price.item->Icon() : nullptr);
    }

    // Buttons, on the chosen cell only.
    const bool showSelect = !locked && chosen && !inUse;
    const bool showUnlock = chosen && record->levelCharacter == 0;
    showElement(btnSelect, showSelect);
    showElement(buttonUnlockNormal, showUnlock);
    setShown(buttonPrice, showUnlock);
    setShown(bluePrintBar, !showUnlock);

    applyLayering(chosen && !inUse, fromEvent);
}

// Adds the cell's own canvas or takes it away again, to match the state just drawn. It can run on
// each redraw without piling up components, because getOrAddComponent reuses what is there and the
// removal looks for the canvas first.
void CharacterSelectItemUI::applyLayering(bool chosenNotInUse, bool fromEvent) {
    engine::SceneObject& object = sceneObject();
    if (chosenNotInUse) {
        engine::Canvas& canvas = object.getOrAddComponent<engine::Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = 2;
        // A canvas of its own needs a raycaster of its own for the cell's buttons to receive taps.
        object.getOrAddComponent<engine::GraphicRaycaster>();
        // The clipping is set again only after a variable change, not on a draw from setData.
        if (fromEvent)
            if (MaskedObject* masked = object.getComponent<MaskedObject>()) masked->SetTargetClippingRect();
        return;
    }
    if (engine::Canvas* canvas = object.getComponent<engine::Canvas>()) {
        // The raycaster works on the canvas, so it is removed first. It is looked for only when
        // there is a canvas, because the two are added together.
        if (engine::GraphicRaycaster* raycaster = object.getComponent<engine::GraphicRaycaster>())
            engine::Object::destroy(raycaster);
        engine::Object::destroy(canvas);
    }
}

// When no hero is found for the cell, a tap leaves the choice as it was. The new look comes from
// the changed listener, not from here.
void CharacterSelectItemUI::SelectCharacter() {
    CharacterItem* item = hero();
    if (!item || item->comingSoon || !chooseCharacter) return;
    chooseCharacter->value(item->ID);
}

// The id is written before the save notice is raised, so whoever hears the notice already finds
// the new hero in use. The cell's own variable raises it when set; otherwise HeroRecords does.
void CharacterSelectItemUI::Select() {
    const std::string id = heroID();
    if (id.empty() || !selectCharacter) return;
    selectCharacter->value(id);
    if (GameDataVariable* variable = characterInstanceSaveVariable.get()) variable->RaiseChanged();
    else HeroRecords::RaiseSaveChanged();
}

void CharacterSelectItemUI::UnlockNormal() {
    const std::string id = heroID();
    if (id.empty()) return;
    GameConfig* config = HeroRecords::Config();
    HeroBluePrintItem* bluePrint = HeroBluePrintItem::Of(id);
    if (!bluePrint) engine::Log::error("Hero roster: hero \"" + id + "\" has no HeroBluePrintItem");
    const double need = config ? config->bluePrintAscendHero.GetValueLevel(HeroRecords::Rank(id)) : 0.0;
    // The null test must stand first, so that the held count is not needed when there is no
    // blueprint item. With a need of 10, holding 9 is refused, while holding 10 is enough and
    // leaves 0.
    if (!bluePrint || need > HeroRecords::Held(bluePrint)) {
        HeroRecords::Toast("Not enough hero blue print");
        return;
    }
    // A negative amount takes items out of the inventory. A need of 0 takes nothing and goes
    // straight on to the unlock.
    if (const int amount = static_cast<int>(need); amount > 0)
        GameManager::AddItem(bluePrint, -amount, nullptr, "UnlockHero");
    Unlock(id);
}

void CharacterSelectItemUI::UnlockSecondWay() {
    const std::string id = heroID();
    CharacterItem* item = hero();
    if (!item || !item->upgradeConfig) return;
    const PriceConfig& price = item->upgradeConfig->unlockPrice;
    // The single price goes in as a list of one row. Testing and paying are one call here, unlike
    // in UnlockNormal, and a false answer must end the method before Unlock runs.
    if (!HeroRecords::PayAll({price}, 0, "UnlockHero")) {
        HeroRecords::Toast(HeroRecords::NotEnough(price.item.get()));
        return;
    }
    Unlock(id);
}

// Takes no payment, so callers must have settled it before. It does not test whether the hero is
// owned already: a record at level 0 goes to 1, and one at level 3 would go to 4.
void CharacterSelectItemUI::Unlock(const std::string& heroIDToUnlock) {
    GameData* save = HeroRecords::Save();
    if (!save || heroIDToUnlock.empty()) return;
    CharacterInstanceSave* record = HeroRecords::Find(heroIDToUnlock);
    if (!record) {
        CharacterInstanceSave fresh;
        fresh.characterID = heroIDToUnlock;
        save->characterInventory.push_back(std::move(fresh));
        // The pointer is taken from the stored element after the push, since fresh is a local that
        // has been moved from.
        record = &save->characterInventory.back();
    }
    record->levelCharacter += 1;
    // The level is raised and the save told before the two variables change. CharacterInfoPanel
    // looks up the level when chooseCharacter changes, and has to find the hero owned by then.
    HeroRecords::RaiseSaveChanged();
    if (chooseCharacter) chooseCharacter->value(heroIDToUnlock);
    if (selectCharacter) selectCharacter->value(heroIDToUnlock);
}

// Takes the level from the saved record and not from _data, which may be a placeholder. One
// payable row is enough: with needs of 100 and 5 against 150 and 0 held the answer is true,
// whereas CharacterInfoPanel::Upgrade wants every row to be payable. Rows without an item do not
// count.
bool CharacterSelectItemUI::IsAbleUpgrade() const {
    CharacterItem* item = hero();
    if (!item) return false;
    const CharacterInstanceSave* saved = HeroRecords::Find(item->ID);
    const int level = saved && saved->levelCharacter > 0 ? saved->levelCharacter : 0;
    if (!item->upgradeConfig || item->upgradeConfig->upgradePrice.empty()) return false;
    for (const PriceConfig& row : item->upgradeConfig->upgradePrice)
        if (row.item && row.value.GetValueLevel(level) <= HeroRecords::Held(row.item.get())) return true;
    return false;
}

// Clicks are added here and not in onEnable, so switching the cell off and on does not add them
// again.
void CharacterSelectItemUI::onCreate() {
    BaseItem::onCreate();
    // Finds the button on the same object as the given component and passes null through, so an
    // absent part simply goes without a listener.
    auto buttonOn = [](engine::Component* c) { return c ? c->getComponent<engine::Button>() : nullptr; };
    if (engine::Button* tap = getComponent<engine::Button>())
        tap->onClick.add(this, &CharacterSelectItemUI::SelectCharacter);
    if (engine::Button* use = buttonOn(btnSelect.get())) use->onClick.add(this, &CharacterSelectItemUI::Select);
    if (engine::Button* unlock = buttonOn(buttonUnlockNormal.get()))
        unlock->onClick.add(this, &CharacterSelectItemUI::UnlockNormal);
    if (engine::SceneObject* price = buttonPrice.get())
        if (engine::Button* b = price->getComponent<engine::Button>())
            b->onClick.add(this, &CharacterSelectItemUI::UnlockSecondWay);
}

// Nothing is drawn here: the cell waits for setData or for the next change of either variable.
void CharacterSelectItemUI::onEnable() {
    if (auto* v = chooseCharacter.get()) v->changed.add(this, &CharacterSelectItemUI::UpdateViewFromEvent);
    if (auto* v = selectCharacter.get()) v->changed.add(this, &CharacterSelectItemUI::UpdateViewFromEvent);
}

// Must mirror onEnable, or a disabled cell would go on redrawing at each change.
void CharacterSelectItemUI::onDisable() {
    if (auto* v = chooseCharacter.get()) v->changed.remove(this, &CharacterSelectItemUI::UpdateViewFromEvent);
    if (auto* v = selectCharacter.get()) v->changed.remove(this, &CharacterSelectItemUI::UpdateViewFromEvent);
}

void CharacterSelectItemUI::describe(engine::FieldList<CharacterSelectItemUI>& f) {
    f.field("chooseCharacter", &CharacterSelectItemUI::chooseCharacter);
    f.field("selectCharacter", &CharacterSelectItemUI::selectCharacter);
    f.field("icon", &CharacterSelectItemUI::icon);
    f.field("background", &CharacterSelectItemUI::background);
    f.field("levelText", &CharacterSelectItemUI::levelText);
    f.field("nameText", &CharacterSelectItemUI::nameText);
    f.field("selector", &CharacterSelectItemUI::selector);
    f.field("usingLayer", &CharacterSelectItemUI::usingLayer);
    f.field("lockLayer", &CharacterSelectItemUI::lockLayer);
    f.field("notice", &CharacterSelectItemUI::notice);
    f.field("fillLayer", &CharacterSelectItemUI::fillLayer);
    f.field("emptyLayer", &CharacterSelectItemUI::emptyLayer);
    f.field("comingSoonLayer", &CharacterSelectItemUI::comingSoonLayer);
    f.field("iconComingSoon", &CharacterSelectItemUI::iconComingSoon);
    f.field("buttonPrice", &CharacterSelectItemUI::buttonPrice);
    f.field("buttonUnlockNormal", &CharacterSelectItemUI::buttonUnlockNormal);
    f.field("btnSelect", &CharacterSelectItemUI::btnSelect);
    f.field("bluePrintBar", &CharacterSelectItemUI::bluePrintBar);
    f.field("fillBluePrint", &CharacterSelectItemUI::fillBluePrint);
    f.field("bluePrintText", &CharacterSelectItemUI::bluePrintText);
    f.field("bluePrintText2", &CharacterSelectItemUI::bluePrintText2);
    f.field("priceText", &CharacterSelectItemUI::priceText);
    f.field("iconBluePrint", &CharacterSelectItemUI::iconBluePrint);
    f.field("iconBluePrint2", &CharacterSelectItemUI::iconBluePrint2);
    f.field("iconUnlock", &CharacterSelectItemUI::iconUnlock);
    f.field("characterInstanceSaveVariable", &CharacterSelectItemUI::characterInstanceSaveVariable);
}

ENGINE_KIND(CharacterSelectItemUI);
