/*
 * Draws one hero's details and lets the player put that hero in use or buy its next level.
 * UpdateView does the drawing: it takes the chosen id from chooseCharacter, looks up the hero and
 * its saved record through HeroRecords, and fills whichever widgets are set. Its flag says whether
 * the model is placed anew as well. Use and Upgrade change the shared state first and redraw last,
 * so the view is drawn from the new values. lastChosen_ keeps the last id, so that ChooseCharacter
 * can tell a new hero from a repeat.
 */
#include "heroes/CharacterInfoPanel.h"

#include <chrono>

#include "combat/abilities/AbilityItem.h"
#include "combat/fighter/CharacterItem.h"
#include "data/GameConfig.h"
#include "data/GlobalVariables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/physics/Layers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/SceneObjectExtensions.h"
#include "framework/StringUtils.h"
#include "heroes/HeroBluePrintItem.h"
#include "heroes/HeroRecords.h"
#include "heroes/UpgradeCharacterEvent.h"

namespace {

// Searches depth first: a child is tested before its own subtree, and that whole subtree before
// the next sibling, so the first match in that order wins when names repeat. The root itself is
// not tested. Gives null when nothing matches.
engine::SceneObject* findDeep(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform& child = root.child(i);
        if (child.sceneObject().name() == name) return &child.sceneObject();
        if (engine::SceneObject* found = findDeep(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void CharacterInfoPanel::placeModel(const CharacterItem& hero) {
    engine::SceneObject* attachment = attachmentModel.get();
    if (!attachment) return;
    engine::SceneObject* model = HeroRecords::PlaceModel(*attachment, hero);
    // Stored before the null check, so a failed placement clears currentModel and UpdateView does
    // not go on driving an earlier model's animator.
    currentModel = model;
    if (!model) return;
    if (const int ui = engine::Layers::nameToLayer("UI"); ui >= 0)
        SceneObjectExtensions::SetLayerRecursively(*model, ui);
    engine::MaterialPropertyBlock block;
    block.setFloat(engine::Shader::propertyToId("_ViewDir"), 1.0f);
    // The true argument takes in inactive children too, so parts that are hidden now already have
    // the value when they are shown.
    for (engine::Renderer* renderer : model->getComponentsInChildren<engine::Renderer>(true))
        renderer->setPropertyBlock(block);
    // The head is shown again a moment later so its own set-up runs after the model's.
    if (engine::SceneObject* head = findDeep(model->transform(), "Head")) {
        head->setActive(false);
        // The callback holds a Ref and not the raw pointer, because the model can be replaced
        // within the 100 ms, for instance by a quick change of hero. That is why get() is tested
        // before use.
        engine::Ref<engine::SceneObject> later = head;
        engine::World::current().afterWallClock(std::chrono::milliseconds(100), [later] {
            try {
                if (engine::SceneObject* h = later.get()) h->setActive(true);
            } catch (const std::exception& e) {
                engine::Log::error(std::string("Hero info: showing the model's head failed: ") + e.what());
            }
        });
    }
}

// Reads everything afresh, so callers must change the save and the shared variables before calling
// it. A hero without a saved record is drawn at level 0 and rank 0. An id with no hero leaves the
// panel as it was, with a warning unless the id is empty. Passing false keeps the model that
// already stands.
void CharacterInfoPanel::UpdateView(bool newModel) {
    const std::string id = chosenID();
    CharacterItem* hero = HeroRecords::Hero(id);
    if (!hero) {
        if (!id.empty()) engine::Log::warning("Hero info: no hero \"" + id + "\" in the hero collection");
        return;
    }
    const CharacterInstanceSave* record = HeroRecords::Find(id);
    const int level = record ? record->levelCharacter : 0;
    const int rank = record ? record->rank : 0;
    const bool inUse = selectCharacter && selectCharacter->value() == id;

    HeroRecords::ShowStars(stars, rank);

    HeroBluePrintItem* bluePrint = HeroBluePrintItem::Of(id);
    if (engine::Image* piece = iconPiece.get()) piece->sprite(bluePrint ? bluePrint->Icon() : nullptr);
    const int have = HeroRecords::Held(bluePrint);
    GameConfig* config = HeroRecords::Config();
    // Without a config need is 0, which shows as a full bar and avoids a division by zero. need is
    // a double, so 3 held of 10 gives 0.3 and not an integer 0.
    const double need = config ? config->bluePrintAscendHero.GetValueLevel(rank) : 0.0;
    if (engine::Image* fill = fillAscend.get()) fill->fillAmount(need > 0 ? static_cast<float>(have / need) : 1.0f);
    if (engine::Text* text = countAscendText.get())
        text->text(StringUtils::FormartString("{0}/{1}", have, static_cast<int>(need)));

    // At level 0 only unlock shows. Above 0 only equip can show, and a hero in use has neither
    // button.
    if (engine::Button* b = unlock.get()) b->sceneObject().setActive(level == 0);
    if (engine::Button* b = equip.get()) b->sceneObject().setActive(level > 0 && !inUse);

    if (newModel) placeModel(*hero);

    if (BoxStats* box = boxStats.get()) box->DataSource(BoxStats::Rows(hero, displayStats, level));

    const int limit = HeroRecords::LimitLevel(rank);
    const std::string levelShown = StringUtils::FormartString("Lv.{0}/{1}", level, limit);
    if (engine::Text* text = levelCharacter.get()) text->text(levelShown);
    if (engine::Text* text = levelLimitCharacter.get())
        text->text(StringUtils::FormartString("{0}/{1}", levelShown, limit));
    if (engine::Text* text = nameCharacter.get()) text->text(hero->Name());
    if (engine::Image* fill = fillLimitLevel.get()) fill->fillAmount(static_cast<float>(level) / 100.0f);

    AbilityItem* ability = hero->abilities.empty() ? nullptr : hero->abilities.front().get();
    if (engine::Text* text = textAbility.get())
        text->text(ability ? ability->GetDescriptionAtLevel(rank) : std::string());
    if (engine::Image* image = iconAbility.get()) image->sprite(ability ? ability->Icon() : nullptr);
    // Without an ability the line would be a bare square and no words: it is left out.
    if (engine::Text* text = textAbility.get()) text->sceneObject().setActive(ability != nullptr);
    if (engine::Image* image = iconAbility.get()) image->sceneObject().setActive(ability != nullptr);

    // All lines are hidden first, since the loop below shows only the rows it reaches and the
    // previous draw may have used more.
    for (const engine::Ref<PriceUI>& line : prices)
        if (PriceUI* p = line.get()) p->Show(false);
    if (engine::SceneObject* model = currentModel.get())
        if (engine::Animator* animator = model->getComponentInChildren<engine::Animator>(true)) {
            // UnLock follows the button state set above: level 0 shows the button and gives false,
            // level 3 hides it and gives true. Without an unlock button the parameter is left
            // alone.
            if (engine::Button* b = unlock.get()) animator->setBool("UnLock", !b->sceneObject().activeSelf());
            animator->setBool("Use", inUse);
        }

    if (hero->upgradeConfig) {
        const std::vector<PriceConfig>& rows = hero->upgradeConfig->upgradePrice;
        for (size_t i = 0; i < rows.size() && i < prices.size(); ++i) {
            PriceUI* line = prices[i].get();
            if (!line) continue;
            line->Show(true);
            const int held = HeroRecords::Held(rows[i].item.get());
            const double amount = rows[i].value.GetValueLevel(level);
            if (engine::Text* text = line->txtPrice.get())
                text->text(StringUtils::FormartString("{0}/{1}", held, amount));
            if (engine::Image* icon = line->iconPrice.get())
                icon->sprite(rows[i].item ? rows[i].item->Icon() : nullptr);
            // The first row that cannot be paid is still drawn, then the loop ends. With needs of
            // 40, 5 and 2 against 50, 3 and 9 held, two lines show and the third stays hidden.
            if (amount > held) break;
        }
    }

    // Only ownership is tested here; Upgrade checks the cap and the price and answers with a
    // toast.
    if (engine::Button* b = btnUpgrade.get()) b->interactable(level > 0);
}

void CharacterInfoPanel::ChooseCharacter() {
    const std::string id = chosenID();
    if (id != lastChosen_) {
        lastChosen_ = id;
        UpdateView(true);
        // This follows UpdateView because that call gives the box the new hero's rows, and those
        // are the ones to reset.
        if (BoxStats* box = boxStats.get())
            for (ItemStatUI* row : box->GetItemsActive()) row->ResetShow();
    } else {
        UpdateView(false);
    }
}

// The panel listens to chooseCharacter but not to selectCharacter, so it has to redraw itself here
// to hide equip and set Use on the animator. The hero shown stays the same, so the model is kept.
void CharacterInfoPanel::Use() {
    if (!selectCharacter || !chooseCharacter) return;
    selectCharacter->value(chooseCharacter->value());
    if (auto hub = GlobalVariables::Instance())
        if (auto* chosen = hub->choosenCharacter.get()) chosen->value(selectCharacter->value());
    UpdateView(false);
}

// Every refusal comes before the first change, so a refused purchase leaves the level and the
// inventory as they were. A hero at level 0 is ignored here: its first level comes from
// CharacterSelectItemUI::Unlock.
void CharacterInfoPanel::Upgrade() {
    const std::string id = chosenID();
    CharacterItem* hero = HeroRecords::Hero(id);
    CharacterInstanceSave* record = HeroRecords::Find(id);
    if (!hero || !record || record->levelCharacter == 0) return;
    // The level may reach the cap but not pass it: with a cap of 10, level 9 buys level 10, and
    // level 10 is refused.
    if (record->levelCharacter >= HeroRecords::LevelCap(record->rank)) {
        HeroRecords::Toast("Max level");
        return;
    }
    if (hero->upgradeConfig) {
        const std::vector<PriceConfig>& rows = hero->upgradeConfig->upgradePrice;
        if (const PriceConfig* shortRow = HeroRecords::FirstShort(rows, record->levelCharacter)) {
            HeroRecords::Toast(HeroRecords::NotEnough(shortRow->item.get()));
            return;
        }
        HeroRecords::PayAll(rows, record->levelCharacter, "UpgradeCharacter");
    }
    // Raised only after paying, so the price tested and the price paid are for the same level.
    // Going from 4 to 5 costs the level 4 value, and the event below carries 5.
    record->levelCharacter += 1;
    HeroRecords::RaiseSaveChanged();
    engine::EventBus::Raise(UpgradeCharacterEvent{hero, record->levelCharacter});
    if (engine::FeedbackPlayer* player = upgradePlayer.get()) player->playFeedbacks();
    if (BoxStats* box = boxStats.get())
        for (ItemStatUI* row : box->GetItemsActive()) row->Upgrade();
    UpdateView(true);
}

void CharacterInfoPanel::onCreate() {
    if (engine::Button* b = btnUpgrade.get()) b->onClick.add(this, &CharacterInfoPanel::Upgrade);
    if (engine::Button* b = equip.get()) b->onClick.add(this, &CharacterInfoPanel::Use);
}

// The id is written without a notice and copied to lastChosen_ before the listener is added, so
// opening draws the panel once, through the UpdateView(true) below, and a later notice with the
// same id counts as a repeat.
void CharacterInfoPanel::onEnable() {
    if (chooseCharacter && selectCharacter) chooseCharacter->setValueWithoutNotify(selectCharacter->value());
    lastChosen_ = chosenID();
    if (auto* v = chooseCharacter.get()) v->changed.add(this, &CharacterInfoPanel::ChooseCharacter);
    UpdateView(true);
    engine::EventBus::Subscribe<UpgradeHeroEvent>(this);
    engine::EventBus::Subscribe<AscendHeroEvent>(this);
}

// Must take back each listener that onEnable adds, or the panel would still be called while
// disabled.
void CharacterInfoPanel::onDisable() {
    if (auto* v = chooseCharacter.get()) v->changed.remove(this, &CharacterInfoPanel::ChooseCharacter);
    engine::EventBus::Unsubscribe<UpgradeHeroEvent>(this);
    engine::EventBus::Unsubscribe<AscendHeroEvent>(this);
}

// currentModel and lastChosen_ are left out because they are worked out at run time.
void CharacterInfoPanel::describe(engine::FieldList<CharacterInfoPanel>& f) {
    f.field("levelCharacter", &CharacterInfoPanel::levelCharacter);
    f.field("nameCharacter", &CharacterInfoPanel::nameCharacter);
    f.field("levelLimitCharacter", &CharacterInfoPanel::levelLimitCharacter);
    f.field("stars", &CharacterInfoPanel::stars);
    f.field("iconPiece", &CharacterInfoPanel::iconPiece);
    f.field("countAscendText", &CharacterInfoPanel::countAscendText);
    f.field("fillLimitLevel", &CharacterInfoPanel::fillLimitLevel);
    f.field("fillAscend", &CharacterInfoPanel::fillAscend);
    f.field("attachmentModel", &CharacterInfoPanel::attachmentModel);
    f.field("chooseCharacter", &CharacterInfoPanel::chooseCharacter);
    f.field("selectCharacter", &CharacterInfoPanel::selectCharacter);
    f.field("boxStats", &CharacterInfoPanel::boxStats);
    f.field("displayStats", &CharacterInfoPanel::displayStats);
    f.field("iconAbility", &CharacterInfoPanel::iconAbility);
    f.field("textAbility", &CharacterInfoPanel::textAbility);
    f.field("gameDataVariable", &CharacterInfoPanel::gameDataVariable);
    f.field("prices", &CharacterInfoPanel::prices);
    f.field("btnUpgrade", &CharacterInfoPanel::btnUpgrade);
    f.field("equip", &CharacterInfoPanel::equip);
    f.field("unlock", &CharacterInfoPanel::unlock);
    f.field("upgradePlayer", &CharacterInfoPanel::upgradePlayer);
}

ENGINE_KIND(CharacterInfoPanel);
