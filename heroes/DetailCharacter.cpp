/*
 * Draws the selected hero's details and sells levels against the price list of the game config.
 * The hero's id comes from a shared variable, and the save record is looked up by that id on each
 * use instead of being kept. Both purchase paths pay at the current level, raise the level,
 * redraw, play the feedback and report the changed save and the upgrade event. Button handlers
 * last from start to destroy, while the listener on the selection lasts only from enable to
 * disable.
 */
#include "heroes/DetailCharacter.h"

#include "combat/fighter/CharacterItem.h"
#include "data/GameConfig.h"
#include "engine/core/EventBus.h"
#include "engine/data/Kinds.h"
#include "framework/StringUtils.h"
#include "heroes/HeroRecords.h"
#include "heroes/UpgradeHeroEvent.h"

namespace {
constexpr const char* Placement = "UpgradeCharacter";

// Returns a reference, so the empty fallback list is static and outlives the call. Without a
// config there are simply no price rows.
const std::vector<PriceConfig>& heroPrice() {
    static const std::vector<PriceConfig> none;
    GameConfig* config = HeroRecords::Config();
    return config ? config->priceUpgradeHero : none;
}
}  // namespace

void DetailCharacter::ShowDetail() {
    const std::string id = heroID();
    const CharacterInstanceSave* record = HeroRecords::Find(id);
    // A hero without a record is drawn at level 0, and its stats and prices are read at that level
    // too.
    const int level = record ? record->levelCharacter : 0;
    CharacterItem* hero = HeroRecords::Hero(id);
    if (engine::Image* image = iconHero.get()) image->sprite(hero ? hero->Icon() : nullptr);
    if (engine::Text* name = nameCharacter.get()) name->text(hero ? hero->Name() : std::string());
    if (engine::Text* text = levelCharacter.get()) text->text(StringUtils::FormartString("Level: {0}", level));
    if (BoxStats* box = boxStats.get()) box->DataSource(BoxStats::Rows(hero, displayStats, level));

    // All lines are hidden first, so those beyond the number of price rows do not keep showing an
    // earlier price.
    for (const engine::Ref<PriceUI>& line : prices)
        if (PriceUI* p = line.get()) p->Show(false);
    const std::vector<PriceConfig>& rows = heroPrice();
    // Rows and lines are paired by index and the shorter list ends the loop; a row whose line is
    // not set is skipped.
    for (size_t i = 0; i < rows.size() && i < prices.size(); ++i) {
        PriceUI* line = prices[i].get();
        if (!line) continue;
        line->Show(true);
        const int have = HeroRecords::Held(rows[i].item.get());
        const double need = rows[i].value.GetValueLevel(level);
        std::string held = std::to_string(have);
        // With 40 held and 100 needed the text is 40/100 with the 40 in red; holding exactly 100
        // leaves it plain.
        if (need > have) held = "<color=\"red\">" + held + "</color>";
        if (engine::Text* text = line->txtPrice.get()) text->text(held + "/" + StringUtils::FormartString("{0}", need));
        if (engine::Image* icon = line->iconPrice.get()) icon->sprite(rows[i].item ? rows[i].item->Icon() : nullptr);
    }
}

void DetailCharacter::Upgrade() {
    CharacterInstanceSave* record = HeroRecords::Find(heroID());
    if (!record || record->levelCharacter < 1) return;
    if (record->levelCharacter >= HeroRecords::LevelCap(record->rank)) {
        HeroRecords::Toast("Max level");
        return;
    }
    // Looked up before paying so that the toast can name the item that is short.
    if (const PriceConfig* shortRow = HeroRecords::FirstShort(heroPrice(), record->levelCharacter)) {
        HeroRecords::Toast(HeroRecords::NotEnough(shortRow->item.get()));
        return;
    }
    // The id is copied before the payment, so the lookup afterwards finds the same hero even if a
    // listener changes the selection.
    const std::string id = heroID();
    HeroRecords::PayAll(heroPrice(), record->levelCharacter, Placement);
    // Listeners of the payment may have touched the save: find the record again.
    record = HeroRecords::Find(id);
    if (!record) return;
    // Raised only after the payment: going from level 4 to 5 costs the price at level 4.
    record->levelCharacter += 1;
    HeroRecords::RaiseSaveChanged();
    ShowDetail();
    playUpgrade();
    // Comes last, when the record already holds the new level that listeners read.
    engine::EventBus::Raise(UpgradeHeroEvent{});
}

void DetailCharacter::QuickUpgrade() {
    // Taken once for the whole run, so every level bought goes to the same hero even if the
    // selection changes on the way.
    const std::string id = heroID();
    CharacterInstanceSave* record = HeroRecords::Find(id);
    if (!record || record->levelCharacter < 1) return;
    int bought = 0;
    // Ends at the rank's cap, at the first payment that fails or when the record is gone. From
    // level 4 with enough for three levels it pays the prices at 4, 5 and 6 and stops at 7.
    while (true) {
        // Payments may announce and listeners may touch the save: find the record again.
        record = HeroRecords::Find(id);
        if (!record) break;
        if (record->levelCharacter >= HeroRecords::LevelCap(record->rank)) {
            HeroRecords::Toast("Max level");
            break;
        }
        if (!HeroRecords::PayAll(heroPrice(), record->levelCharacter, Placement)) break;
        record->levelCharacter += 1;
        ++bought;
    }
    // Nothing was changed in this case, so no redraw, save notice or event follows.
    if (bought == 0) {
        HeroRecords::Toast("Not enough item");
        return;
    }
    playUpgrade();
    ShowDetail();
    // Outside the loop, so a run of several levels gives one save notice and one event.
    HeroRecords::RaiseSaveChanged();
    engine::EventBus::Raise(UpgradeHeroEvent{});
}

void DetailCharacter::playUpgrade() {
    if (engine::FeedbackPlayer* player = upgradePlayer.get()) player->playFeedbacks();
}

void DetailCharacter::onStart() {
    if (engine::Button* quick = btnQuickUpgrade.get()) quick->onClick.add(this, &DetailCharacter::QuickUpgrade);
    if (engine::Button* one = btnUpgrade.get()) one->onClick.add(this, &DetailCharacter::Upgrade);
}

void DetailCharacter::onEnable() {
    if (auto* v = characterVariable.get()) v->changed.add(this, &DetailCharacter::ShowDetail);
    // Selection changes made while the screen was disabled were not heard, so it redraws on each
    // enable.
    ShowDetail();
}

void DetailCharacter::onDisable() {
    if (auto* v = characterVariable.get()) v->changed.remove(this, &DetailCharacter::ShowDetail);
}

void DetailCharacter::onDestroy() {
    if (engine::Button* quick = btnQuickUpgrade.get()) quick->onClick.remove(this, &DetailCharacter::QuickUpgrade);
    if (engine::Button* one = btnUpgrade.get()) one->onClick.remove(this, &DetailCharacter::Upgrade);
}

void DetailCharacter::describe(engine::FieldList<DetailCharacter>& f) {
    f.field("levelCharacter", &DetailCharacter::levelCharacter);
    f.field("nameCharacter", &DetailCharacter::nameCharacter);
    f.field("boxStats", &DetailCharacter::boxStats);
    f.field("displayStats", &DetailCharacter::displayStats);
    f.field("prices", &DetailCharacter::prices);
    f.field("iconHero", &DetailCharacter::iconHero);
    f.field("btnUpgrade", &DetailCharacter::btnUpgrade);
    f.field("btnQuickUpgrade", &DetailCharacter::btnQuickUpgrade);
    f.field("characterVariable", &DetailCharacter::characterVariable);
    f.field("upgradePlayer", &DetailCharacter::upgradePlayer);
}

ENGINE_KIND(DetailCharacter);
