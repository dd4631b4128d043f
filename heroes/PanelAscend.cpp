/*
 * Shows the chosen hero's progress toward the next rank and, on Upgrade, charges the cost and
 * raises the rank. UpdateView does all the drawing: on enable, when selectCharacter changes while
 * the screen is enabled, and after a successful upgrade. Upgrade looks up the record, costs and
 * holdings again instead of relying on what is drawn. The price format has to be captured in
 * onCreate, before the first draw overwrites it.
 */
#include "heroes/PanelAscend.h"

#include "combat/fighter/CharacterItem.h"
#include "data/GameConfig.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "framework/StringUtils.h"
#include "heroes/AscendHeroEvent.h"
#include "heroes/HeroBluePrintItem.h"
#include "heroes/HeroRecords.h"

void PanelAscend::UpdateView() {
    const std::string id = heroID();
    CharacterItem* hero = HeroRecords::Hero(id);
    // An empty selection is normal and stays quiet, while an unknown id is logged. Both leave the
    // previous drawing in place.
    if (!hero) {
        if (!id.empty()) engine::Log::warning("Ascend: no hero \"" + id + "\" in the hero collection");
        return;
    }
    const int rank = HeroRecords::Rank(id);
    // Every entry is the same hero: ranks 0 to 5 need six rows, which differ by position and not
    // by data.
    DataSource(std::vector<CharacterItem*>(MaxRank + 1, hero));
    if (engine::SceneObject* parent = attachment.get()) HeroRecords::PlaceModel(*parent, *hero);
    HeroRecords::ShowStars(stars, rank);

    HeroBluePrintItem* bluePrint = HeroBluePrintItem::Of(id);
    if (!bluePrint) engine::Log::error("Ascend: hero \"" + id + "\" has no HeroBluePrintItem");
    GameConfig* config = HeroRecords::Config();
    const int have = HeroRecords::Held(bluePrint);
    const double need = config ? config->bluePrintAscendHero.GetValueLevel(rank) : 0.0;
    if (engine::Text* text = countBluePrintText.get()) text->text(StringUtils::FormartString("{0}/{1}", have, need));
    // The division is done in doubles, so 3 held of 10 needed gives 0.3. A need of 0 shows a full
    // bar and avoids dividing by zero.
    if (engine::Image* fill = countBluePrint.get()) fill->fillAmount(need > 0 ? static_cast<float>(have / need) : 1.0f);
    if (engine::Image* icon = iconBluePrint.get()) icon->sprite(bluePrint ? bluePrint->Icon() : nullptr);
    const double coins = config ? config->coinAscendHero.GetValueLevel(rank) : 0.0;
    if (engine::Text* text = priceUpgrade.get())
        text->text(StringUtils::FormartString(formatPrice, static_cast<std::int64_t>(coins)));
}

void PanelAscend::Upgrade() {
    const std::string id = heroID();
    CharacterInstanceSave* record = HeroRecords::Find(id);
    if (!record) {
        HeroRecords::Toast("Unlock Hero to ascend");
        return;
    }
    if (record->rank >= MaxRank) {
        HeroRecords::Toast("Your hero is max rank");
        return;
    }
    if (record->levelCharacter < 1) {
        HeroRecords::Toast("Unlock Hero to ascend");
        return;
    }
    GameConfig* config = HeroRecords::Config();
    auto hub = GlobalVariables::Instance();
    HeroBluePrintItem* bluePrint = HeroBluePrintItem::Of(id);
    const double need = config ? config->bluePrintAscendHero.GetValueLevel(record->rank) : 0.0;
    // A missing config is refused here too, and the config and blueprint pointers used further
    // down depend on this return. The need is compared before truncation: at 10.5, holding 10 is
    // refused, while holding 11 passes and pays 10.
    if (!bluePrint || !config || need > HeroRecords::Held(bluePrint)) {
        if (!bluePrint) engine::Log::error("Ascend: hero \"" + id + "\" has no HeroBluePrintItem");
        HeroRecords::Toast("Not enough hero blue print");
        return;
    }
    const double coins = config->coinAscendHero.GetValueLevel(record->rank);
    if (!hub || coins > hub->Coin()) {
        HeroRecords::Toast("Not enough Coins");
        return;
    }
    // Both costs were read at the old rank above; reading them after this line would charge the
    // price of the following rank.
    record->rank += 1;
    hub->SetCoin(hub->Coin() - static_cast<int>(coins), "Ascend Hero");
    if (const int amount = static_cast<int>(need); amount > 0)
        GameManager::AddItem(bluePrint, -amount, nullptr, "Ascend Hero");
    // Announced only once rank, coins and blueprints have all changed, so the three belong to the
    // same save.
    HeroRecords::RaiseSaveChanged();
    if (engine::FeedbackPlayer* player = upgradePlayer.get()) player->playFeedbacks();
    UpdateView();
    engine::EventBus::Raise(AscendHeroEvent{});
}

void PanelAscend::onCreate() {
    BaseBox::onCreate();
    if (engine::Button* b = btnAscend.get()) b->onClick.add(this, &PanelAscend::Upgrade);
    // The text still holds its placeholder here. After a draw it holds a finished price, which
    // could no longer serve as a format.
    if (engine::Text* text = priceUpgrade.get()) formatPrice = text->text();
}

void PanelAscend::onEnable() {
    // Another hero chosen while the screen shows is drawn at once.
    if (auto* v = selectCharacter.get()) v->changed.add(this, &PanelAscend::UpdateView);
    // Changes made while the screen was disabled were not heard, so it draws once on every enable.
    UpdateView();
}

void PanelAscend::onDisable() {
    if (auto* v = selectCharacter.get()) v->changed.remove(this, &PanelAscend::UpdateView);
}

void PanelAscend::describe(engine::FieldList<PanelAscend>& f) {
    f.field("attachMent", &PanelAscend::attachMent);
    f.field("itemTemplate", &PanelAscend::itemTemplate);
    f.field("selectCharacter", &PanelAscend::selectCharacter);
    f.field("attachment", &PanelAscend::attachment);
    f.field("stars", &PanelAscend::stars);
    f.field("countBluePrint", &PanelAscend::countBluePrint);
    f.field("countBluePrintText", &PanelAscend::countBluePrintText);
    f.field("priceUpgrade", &PanelAscend::priceUpgrade);
    f.field("iconBluePrint", &PanelAscend::iconBluePrint);
    f.field("upgradePlayer", &PanelAscend::upgradePlayer);
    f.field("btnAscend", &PanelAscend::btnAscend);
}

ENGINE_KIND(PanelAscend);
