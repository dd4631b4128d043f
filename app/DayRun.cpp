#include "app/DayRun.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "app/ChapterRun.h"
#include "app/DaySteps.h"
#include "app/RunSupport.h"
#include "battle/LevelData.h"
#include "data/CharacterInstanceSave.h"
#include "data/GameData.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "data/ItemJournal.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "data/inventory/Inventory.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/data/DataError.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIElement.h"
#include "heroes/DetailCharacter.h"
#include "heroes/EquipmentItemDetailPanel.h"
#include "heroes/EquipmentRules.h"
#include "heroes/OpenTreasurePanel.h"
#include "heroes/PanelAscend.h"
#include "home/ButtonBuy.h"
#include "home/EnergyService.h"
#include "home/FreeItem.h"
#include "home/GlobalRewardPanel.h"
#include "home/HomeScene.h"
#include "home/ItemShop.h"
#include "home/ItemShopData.h"
#include "home/TransitionLoading.h"
#include "services/AdsConsentController.h"
#include "services/AdsManager.h"

namespace Trovek::App {

namespace {

constexpr float Delta = 1.0f / 60.0f;
// Enough taps for any screen's repeated purchase; a step never loops for ever.
constexpr int MaxRepeats = 100;

const CharacterInstanceSave* selectedHero(const GameData& data) {
    for (const auto& hero : data.characterInventory)
        if (hero.characterID == data.selectCharacter) return &hero;
    return nullptr;
}

std::string priceText(const PaymentWay& way) {
    std::string text;
    for (const auto& price : way.prices)
        text += (text.empty() ? "" : " + ") +
                std::to_string(static_cast<long long>(price.GetDisplayItemInfoAtLevel(0).quantity)) + " " +
                (price.item ? price.item->ID : std::string("?"));
    return text.empty() ? std::string("nothing") : text;
}

std::string offerName(ButtonBuy& button) {
    ItemShop* shop = button.Parent();
    if (shop && !shop->Data().id.empty()) return shop->Data().id;
    return button.sceneObject().name();
}

// ---- The steps, one per loop ----

// Opening home brings the energy up to date and shows the rewards a last run left unclaimed;
// the shop's free coins and gems are claimed while any are left today.
void claimRewards(DayRun& day) {
    GlobalVariables& hub = day.hub();
    const int energy = hub.Energy();
    EnergyService::Recalculate();
    if (hub.Energy() != energy) day.action(engine::format("energy refilled from {0} to {1}", energy, hub.Energy()));
    day.claimPopup();
    day.screen("Shop");
    for (FreeItem* free : engine::World::current().findObjectsOfType<FreeItem>(true)) {
        // What the button shows: the day's claims left (the stored count is yesterday's until
        // the first claim of a new day).
        auto left = [free] { return free->freeVariable ? free->freeVariable->value() : 0; };
        GlobalRewardPanel* popup = engine::World::current().findObjectOfType<GlobalRewardPanel>(true);
        for (int i = 0, misses = 0; i < MaxRepeats && left() > 0 && misses < 3; ++i) {
            const int before = left();
            const int coins = hub.Coin(), gems = hub.Gem();
            free->Watch();
            // The video plays on the wall clock; its reward waits on the popup.
            day.waitFor([&] { return left() != before || (popup && !popup->onSuccessClaim.empty()); }, 60);
            day.claimPopup();
            if (left() == before) {
                // No video was ready: the next one loads a few seconds later.
                ++misses;
                day.waitFor([] { return false; }, 5);
                continue;
            }
            day.action(engine::format("claimed the free {0}: +{1} coins, +{2} gems ({3} left today)",
                                      free->freeType == FreeType::Coin ? "coins" : "gems", hub.Coin() - coins,
                                      hub.Gem() - gems, left()));
        }
    }
}

// The play button while the energy lasts, each chapter played by the scripted player.
void playChapters(DayRun& day) {
    GlobalVariables& hub = day.hub();
    for (int n = 0; n < day.settings().chapterLimit; ++n) {
        if (hub.Energy() < HomeScene::BattleEnergy) {
            day.note(engine::format("{0} energy: no chapter can be played", hub.Energy()));
            return;
        }
        // The way home's closing cover still runs after a chapter; the play button waits for it.
        day.waitFor([] { return !Ixel::Orvo::TransitionLoading::Busy(); }, 10);
        const GameData* record = hub.Record();
        int chapter = record ? std::max(1, record->BestZone) : 1;
        if (const Trovek::LevelData* levels = hub.levelData.get(); levels && !levels->zones.empty())
            chapter = std::min(chapter, static_cast<int>(levels->zones.size()));
        ChapterSettings settings;
        settings.chapter = chapter;
        settings.seed = day.settings().seed * 7919u + static_cast<uint32_t>(day.settings().day * 31 + n);
        settings.maxFrames = day.settings().chapterFrames;
        // The hand-over brings what is equipped in the main inventory, as at home.
        settings.bringWeapons = false;
        ChapterOutcome outcome = ChapterOutcome::Running;
        std::string line;
        {
            ChapterRun run(settings);
            outcome = run.run();
            line = run.FinalLine();
        }
        // The run's home root and player go; the next chapter makes its own.
        for (const char* name : {"HomeObject", "ScriptedPlayer"})
            if (engine::SceneObject* object = engine::SceneObject::find(name)) engine::Object::destroy(object);
        day.frames(1);
        day.claimPopup();
        day.action(engine::format("played chapter {0}: {1}; {2} energy, {3} coins", chapter, line, hub.Energy(),
                                  hub.Coin()));
        if (outcome != ChapterOutcome::Victory && outcome != ChapterOutcome::Defeat) return;
    }
}

// The hero screen's level button while it pays, then its ascend button once.
void upgradeHeroes(DayRun& day) {
    GlobalVariables& hub = day.hub();
    day.screen("HeroScreens");
    engine::World& world = engine::World::current();
    DetailCharacter* detail = world.findObjectOfType<DetailCharacter>(true);
    if (!detail || !hub.Record()) return;
    for (int i = 0; i < MaxRepeats; ++i) {
        const CharacterInstanceSave* hero = selectedHero(*hub.Record());
        if (!hero) return;
        const int level = hero->levelCharacter;
        const int coins = hub.Coin();
        detail->Upgrade();
        day.frames(1);
        hero = selectedHero(*hub.Record());
        if (!hero || hero->levelCharacter == level) break;
        day.action(engine::format("upgraded {0} to level {1} for {2} coins", hero->characterID, hero->levelCharacter,
                                  coins - hub.Coin()));
    }
    if (PanelAscend* ascend = world.findObjectOfType<PanelAscend>(true)) {
        const CharacterInstanceSave* hero = selectedHero(*hub.Record());
        const int rank = hero ? hero->rank : 0;
        ascend->Upgrade();
        day.frames(1);
        hero = selectedHero(*hub.Record());
        if (hero && hero->rank != rank) day.action(engine::format("ascended {0} to rank {1}", hero->characterID, hero->rank));
    }
}

// Each equipment stack's category upgrade from the item detail screen while it pays, then
// merges of three alike, checked whole and saved in one change of the record as the merge
// screen does.
void upgradeEquipment(DayRun& day) {
    GameData* data = EquipmentRules::Record();
    Inventory* inventory = EquipmentRules::MainInventory();
    if (!data || !inventory) return;
    auto equipment = [&] {
        std::vector<std::shared_ptr<SlotInventory>> stacks;
        for (const auto& stack : inventory->slots)
            if (stack && stack->GetItem() && dynamic_cast<CharacterEquipmentItem*>(stack->GetItem())) stacks.push_back(stack);
        return stacks;
    };
    day.screen("EquipmentScreens");
    EquipmentItemDetailPanel* detail = engine::World::current().findObjectOfType<EquipmentItemDetailPanel>(true);
    std::map<std::string, bool> upgraded;  // the upgrade is the category's: once per category
    for (const auto& stack : equipment()) {
        auto* item = dynamic_cast<CharacterEquipmentItem*>(stack->GetItem());
        const std::string category = item && item->categorySlot ? item->categorySlot->ID : std::string();
        if (!detail || category.empty() || upgraded[category]) continue;
        upgraded[category] = true;
        detail->sceneObject().setActive(true);
        // The upgrade is sold on the worn item: a category with nothing worn wears this one.
        bool worn = false;
        for (const auto& other : equipment()) {
            auto* otherItem = dynamic_cast<CharacterEquipmentItem*>(other->GetItem());
            if (otherItem && otherItem->categorySlot == item->categorySlot && EquipmentRules::IsEquipped(*other)) {
                worn = true;
                detail->SetData(other);
            }
        }
        if (!worn) {
            detail->SetData(stack);
            detail->Equip();
            day.frames(1);
            if (EquipmentRules::IsEquipped(*stack)) day.action("equipped " + stack->item);
            detail->SetData(stack);
        }
        day.frames(1);
        for (int i = 0; i < MaxRepeats; ++i) {
            const int level = EquipmentRules::CategoryLevel(*data, category);
            detail->Upgrade();
            day.frames(1);
            if (EquipmentRules::CategoryLevel(*data, category) == level) break;
            day.action(engine::format("upgraded the {0} slot to level {1}", category,
                                      EquipmentRules::CategoryLevel(*data, category)));
        }
        detail->sceneObject().setActive(false);
    }
    for (int i = 0; i < MaxRepeats; ++i) {
        bool merged = false;
        const auto stacks = equipment();
        for (const auto& main : stacks) {
            std::vector<std::shared_ptr<SlotInventory>> materials;
            const IExtendData& mainData = EquipmentRules::EnsureData(*main);
            for (const auto& other : stacks) {
                if (other == main || other->item != main->item || materials.size() == 2) continue;
                const IExtendData& otherData = EquipmentRules::EnsureData(*other);
                if (otherData.Rank() == mainData.Rank() && otherData.Rank1() == mainData.Rank1()) materials.push_back(other);
            }
            if (materials.size() < 2 || !EquipmentRules::MergeRefusal(*inventory, main, materials).empty()) continue;
            bool done = false;
            GameManager::ChangeRecord([&] { done = EquipmentRules::Merge(*inventory, main, materials, nullptr); });
            day.frames(1);
            if (!done) continue;
            day.action(engine::format("merged three {0} into rank {1}", main->item, EquipmentRules::EnsureData(*main).Rank()));
            merged = true;
            break;
        }
        if (!merged) break;
    }
}

// Every shop offer that can be paid (coins, gems, keys) or watched for (a video while the day
// has some left), once a day; a chest bought is opened on the spot.
void buyInShop(DayRun& day) {
    GlobalVariables& hub = day.hub();
    day.screen("Shop");
    engine::World& world = engine::World::current();
    for (ButtonBuy* button : world.findObjectsOfType<ButtonBuy>(true)) {
        const PaymentWay* way = button->Way();
        if (!way || (way->paymentType == PaymentType::CurrencyExchange && way->prices.empty())) continue;
        if (!button->IsReady()) continue;
        const std::string price = way->paymentType == PaymentType::ADS ? std::string("a video") : priceText(*way);
        const auto before = ItemJournal::TotalsOf(hub.MainGameInventory());
        GlobalRewardPanel* popup = world.findObjectOfType<GlobalRewardPanel>(true);
        button->Buy();
        if (way->paymentType == PaymentType::ADS)
            day.waitFor([&] { return popup && !popup->onSuccessClaim.empty(); }, 60);
        day.frames(2);
        for (OpenTreasurePanel* panel : world.findObjectsOfType<OpenTreasurePanel>(true)) {
            for (int i = 0; i < MaxRepeats && panel->opening; ++i) {
                panel->Skip();
                day.frames(30);
            }
            // Its reveal skipped and the screen tapped away, as a player does: left open, it lies over
            // the next battle and takes its touches.
            UIElement* screen = panel->container.get();
            if (!screen || !screen->sceneObject().activeInHierarchy()) continue;
            panel->Skip();
            if (UIElement* layer = panel->panelTouchToClose.get())
                if (auto* close = layer->getComponent<engine::Button>()) close->press();
        }
        day.claimPopup();
        const auto after = ItemJournal::TotalsOf(hub.MainGameInventory());
        if (after == before) continue;
        std::string got;
        for (const auto& [item, quantity] : after) {
            const auto was = before.find(item);
            const long long change = quantity - (was == before.end() ? 0 : was->second);
            if (change > 0) got += (got.empty() ? "" : ", ") + std::to_string(change) + " " + item.substr(item.find('/') + 1);
        }
        day.action("bought " + offerName(*button) + " for " + price + (got.empty() ? std::string() : ": " + got));
    }
}

}  // namespace

const std::vector<DayRun::Step>& DayRun::Steps() {
    static const std::vector<Step> steps = {
        {"rewards", &claimRewards},
        {"daily", &ClaimDailyRewards},
        {"hunt", &ClaimHunt},
        {"endless", &ClaimEndless},
        {"shop", &buyInShop},
        // After the shop: its buy step presses every offer it finds.
        {"daily shop", &BuyDailyShop},
        {"chapters", &playChapters},
        {"duel", &PlayDuels},
        {"mine", &PlayMine},
        {"heroes", &upgradeHeroes},
        {"equipment", &upgradeEquipment},
    };
    return steps;
}

engine::DateTime DayRun::DayStart(int day) {
    // A Monday, so a run's weeks start with it.
    const engine::DateTime first(2026, 1, 5, 9, 0, 0, engine::DateTimeKind::Local);
    return first.add(engine::TimeSpan::fromDays(day - 1));
}

DayRun::DayRun(DaySettings settings) : settings_(std::move(settings)) {
    engine::World& world = engine::World::current();
    world.setPlaying(true);
    world.setDeviceClock(std::make_unique<engine::ManualDeviceClock>(DayStart(settings_.day)));
    if (!dynamic_cast<engine::ManualWallClock*>(&world.wallClock()))
        world.setWallClock(std::make_unique<engine::ManualWallClock>());
    engine::Random::seed(settings_.seed * 2654435761u + static_cast<uint32_t>(settings_.day));
    hub_ = &RequireHub();
    // The launch: the game manager loads the record (and the journal's place), the HUD holds
    // the reward popup.
    for (const char* name : {"GameManager", "GlobalHUD"}) {
        const auto* found = engine::AssetDatabase::current().find<engine::ObjectTemplate>(name);
        if (!found) throw engine::DataError(name, {}, "the content has no such template");
        found->instantiate();
    }
    // The ad service behind the video buttons, started as the app starts it (after consent).
    engine::SceneObject& services = engine::SceneObject::create("Services");
    services.addComponent<Ixel::AdsManager>();
    services.addComponent<AdsConsentController>();
    waitFor([] { return false; }, 5);
}

DayRun::~DayRun() = default;

void DayRun::note(const std::string& line) const {
    if (settings_.print) settings_.print(engine::format("day {0}: ", settings_.day) + line);
}

void DayRun::action(const std::string& line) {
    ++actions_;
    note(line);
    if (settings_.killAfter >= 0 && actions_ >= settings_.killAfter) {
        std::fflush(stdout);
        // As a player's phone does: no clean-up, no last save.
        ::kill(::getpid(), SIGKILL);
    }
}

bool DayRun::waitFor(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

void DayRun::frames(int n) {
    for (int i = 0; i < n; ++i) StepWorld(Delta);
}

engine::SceneObject* DayRun::screen(const char* templateName) {
    for (const auto& [name, object] : screens_)
        if (name == templateName) return object;
    const auto* found = engine::AssetDatabase::current().find<engine::ObjectTemplate>(templateName);
    engine::SceneObject* object = found ? &found->instantiate() : nullptr;
    if (!found) note(std::string("the content has no screen \"") + templateName + "\"");
    screens_.emplace_back(templateName, object);
    frames(2);
    return object;
}

void DayRun::claimPopup() {
    GlobalRewardPanel* panel = engine::World::current().findObjectOfType<GlobalRewardPanel>(true);
    for (int i = 0; i < MaxRepeats && panel && !panel->onSuccessClaim.empty(); ++i) {
        panel->Claim();
        frames(3);
    }
}

std::string DayRun::SummaryLine() const {
    const GameData* record = hub_->Record();
    std::string heroes;
    std::string items;
    if (record) {
        for (const auto& hero : record->characterInventory)
            heroes += (heroes.empty() ? "" : ", ") + hero.characterID + " " + std::to_string(hero.levelCharacter);
        for (const auto& [item, quantity] : ItemJournal::TotalsOf(*record)) {
            if (item.rfind("Currency/", 0) == 0) continue;
            items += (items.empty() ? "" : ", ") + item.substr(item.find('/') + 1) + " x" + std::to_string(quantity);
        }
    }
    return engine::format("day {0} summary: chapter {1}, {2} coins, {3} gems, {4} energy, heroes: {5}; items: {6}",
                          settings_.day, record ? record->BestZone : 0, hub_->Coin(), hub_->Gem(), hub_->Energy(),
                          heroes.empty() ? std::string("none") : heroes, items.empty() ? std::string("none") : items);
}

int DayRun::run() {
    const GameData* record = hub_->Record();
    note(engine::format("{0} on the game clock, chapter {1}", DayStart(settings_.day).toString(),
                        record ? record->BestZone : 0));
    if (record) {
        const std::string why = ItemJournal::Check(engine::SaveStore::current(), ItemJournal::TotalsOf(*record));
        if (!why.empty()) {
            note("the journal does not match the record: " + why);
            return 4;
        }
        note(engine::format("journal balanced: {0} rows", ItemJournal::Rows(engine::SaveStore::current()).size()));
    }
    for (const Step& step : Steps()) step.play(*this);
    if (settings_.print) settings_.print(SummaryLine());
    return 0;
}

}  // namespace Trovek::App
