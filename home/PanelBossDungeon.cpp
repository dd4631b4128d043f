/*
 * Runs the boss duel on one shared record, bossInfoSaveVariable, which onCreate and Show load from
 * the store and Refresh then brings up to date, scores and saves. Refresh settles the week before
 * it scores, because the scoring works on a copy of the record's bots. The player's rank goes out
 * through selfRank, and UpdateSelfRank turns it into the panel's own row and the static SelfData.
 * While enabled, the panel also saves changes announced on the record; saving_ mutes that during
 * its own loads and refreshes. PlayTicket and Watch both start the battle through Play and charge
 * afterwards.
 */
#include "home/PanelBossDungeon.h"

#include "battle/BossDuelRules.h"
#include "battle/EnemyItem.h"
#include "data/BattleMode.h"
#include "data/GameDatabase.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "engine/core/EventBus.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/StringUtils.h"
#include "heroes/PurchaseSave.h"
#include "home/BossDuelWeek.h"
#include "home/HomeScene.h"
#include "home/PanelBossLeaderBoard.h"
#include "home/PanelRewardRanking.h"
#include "home/RewardedVideo.h"
#include "home/ShowToastEvent.h"

using Trovek::BossDuelRules;
using Trovek::BossInfoSave;

namespace {

// bossSelect returns a reference, so its fallback for an unset record has to outlive the call; a
// static does, while a temporary would dangle.
const Trovek::BossInfoSave& emptyRecord() {
    static const Trovek::BossInfoSave record;
    return record;
}

// Sets the layer on the object and, by recursion, on its whole subtree, so a model made of nested
// parts moves to the preview layer as one.
void setLayerAll(engine::SceneObject& object, int layer) {
    object.layer(layer);
    for (int i = 0; i < object.transform().childCount(); ++i)
        setLayerAll(object.transform().child(i).sceneObject(), layer);
}

// Replaces each "{0}" with the number. The search resumes behind the inserted digits: "{0}/{0}"
// with 12 becomes "12/{0}", the next search starts at index 2, and the result is "12/12". A format
// without "{0}" comes back unchanged.
std::string fill(const std::string& format, int value) {
    std::string text = format;
    const std::string number = std::to_string(value);
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

}  // namespace

// ---- The record ----

int PanelBossDungeon::damageBoss() const { return bossInfoSaveVariable ? bossInfoSaveVariable->value().damageBoss : 0; }
// The result refers into the live record, so it follows a later PickBoss; copy it if the old ID is
// still needed.
const std::string& PanelBossDungeon::bossSelect() const {
    return bossInfoSaveVariable ? bossInfoSaveVariable->value().bossSelect : emptyRecord().bossSelect;
}
int PanelBossDungeon::countADSRemain() const {
    return bossInfoSaveVariable ? bossInfoSaveVariable->value().countADSRemain : 0;
}

// A missing variant, ticket, hub or inventory counts as 0 tickets, which makes SetTexts offer the
// video button instead.
int PanelBossDungeon::TicketCount() const {
    const Trovek::BossModeConfig* config = BossDuelRules::Variant(VariantBoss);
    const GlobalVariables* hub = GlobalVariables::Instance().get();
    const Inventory* inventory = hub ? hub->MainGameInventory() : nullptr;
    return config && config->ticket && inventory ? inventory->GetQuantity(config->ticket.get()) : 0;
}

engine::TimeSpan PanelBossDungeon::TimeLeftToNextWeek() {
    return BossDuelRules::TimeLeftToNextWeek(TrovekUtility::Now());
}

void PanelBossDungeon::SaveRecord() {
    if (!bossInfoSaveVariable) return;
    BossInfoSave::Save(VariantBoss, bossInfoSaveVariable->value());
}

// Refresh announces the record after saving it, with saving_ still set, so this handler does not
// write the same data again.
void PanelBossDungeon::OnRecordChanged() {
    // A change announced by anyone is written, once.
    if (saving_) return;
    SaveRecord();
}

// ---- Lifecycle ----

void PanelBossDungeon::onCreate() {
    // The texts hold their patterns only until SetTexts first overwrites them, so both are kept
    // before the Refresh below.
    if (engine::Text* text = remainTicket.get()) remainTicketFormat = text->text();
    if (engine::Text* text = remainADS.get()) remainADSFormat = text->text();
    if (engine::Button* button = btnTicket.get()) button->onClick.add(this, &PanelBossDungeon::PlayTicket);
    if (engine::Button* button = btnWatch.get()) button->onClick.add(this, &PanelBossDungeon::Watch);
    if (engine::Button* button = btnLeaderBoard.get()) button->onClick.add(this, &PanelBossDungeon::ShowLeaderBoard);
    if (engine::Button* button = btnRanking.get()) button->onClick.add(this, &PanelBossDungeon::ShowRanking);
    if (engine::Button* button = btnClose.get()) button->onClick.add(this, &PanelBossDungeon::Close);
    if (Trovek::BossInfoSaveVariable* record = bossInfoSaveVariable.get()) {
        // With saving_ set, a change announced during the load is not written straight back to the
        // store.
        saving_ = true;
        BossDuelWeek::Load(*record, VariantBoss);
        saving_ = false;
    }
    // Refresh goes first: UpdateSelfRank copies the rank and the damage that it settles.
    Refresh(true);
    UpdateSelfRank();
}

void PanelBossDungeon::onEnable() {
    if (auto* rank = selfRank.get()) rank->changed.add(this, &PanelBossDungeon::OnSelfRankChanged);
    if (auto* record = bossInfoSaveVariable.get()) record->changed.add(this, &PanelBossDungeon::OnRecordChanged);
    if (auto* event = showBossDuel.get()) event->raised.add(this, &PanelBossDungeon::Show);
}

// Mirrors onEnable entry for entry; a handler left registered here would be added a second time by
// the next enable.
void PanelBossDungeon::onDisable() {
    if (auto* rank = selfRank.get()) rank->changed.remove(this, &PanelBossDungeon::OnSelfRankChanged);
    if (auto* record = bossInfoSaveVariable.get()) record->changed.remove(this, &PanelBossDungeon::OnRecordChanged);
    if (auto* event = showBossDuel.get()) event->raised.remove(this, &PanelBossDungeon::Show);
}

void PanelBossDungeon::onUpdate() {
    if (engine::Text* text = timeLeft.get()) text->text(BossDuelRules::TimeLeftText(TimeLeftToNextWeek()));
}

// ---- Screen ----

void PanelBossDungeon::Show() {
    TrovekUtility::VarientBoss(VariantBoss);
    // The store is the truth: a duel's damage was written there by the battle.
    if (Trovek::BossInfoSaveVariable* record = bossInfoSaveVariable.get()) {
        saving_ = true;
        BossDuelWeek::Load(*record, VariantBoss);
        saving_ = false;
    }
    // The refresh may start a new week, so the container, the own row and the damage text all come
    // after it and show the record as it then stands.
    Refresh(false);
    if (UIElement* panel = container.get()) panel->show();
    UpdateSelfRank();
    if (engine::Text* text = selfDamageText.get()) text->text(StringUtils::convertMoneyAndAddDot(damageBoss()));
}

void PanelBossDungeon::ShowLeaderBoard() {
    if (PanelRewardRanking* ranking = rewardRanking.get()) ranking->sceneObject().setActive(false);
    if (PanelBossLeaderBoard* board = leaderBoard.get()) {
        board->sceneObject().setActive(true);
        // Activating a hidden board already fills it through its onEnable; the explicit call also
        // refills a board that was active before.
        board->Show();
    }
}

void PanelBossDungeon::ShowRanking() {
    if (PanelBossLeaderBoard* board = leaderBoard.get()) board->sceneObject().setActive(false);
    if (PanelRewardRanking* ranking = rewardRanking.get()) {
        ranking->sceneObject().setActive(true);
        ranking->Show();
    }
}

// Both lists are hidden along with the container, so the next opening starts on the panel itself.
void PanelBossDungeon::Close() {
    if (PanelBossLeaderBoard* board = leaderBoard.get()) board->sceneObject().setActive(false);
    if (PanelRewardRanking* ranking = rewardRanking.get()) ranking->sceneObject().setActive(false);
    if (UIElement* panel = container.get()) panel->close();
}

// Rebuilds SelfData from scratch, with NoRank when no selfRank is set. SelfData is static and
// PanelBossLeaderBoard reads it for its own row, so it has to be current before that board is
// shown.
void PanelBossDungeon::UpdateSelfRank() {
    SelfData = Trovek::BotScore{};
    SelfData.name = "You";
    SelfData.currentScore = damageBoss();
    SelfData.Index = selfRank ? selfRank->value() : BossDuelRules::NoRank;
    if (ItemLeaderBoardUI* row = self.get()) row->SetData(SelfData);
}

void PanelBossDungeon::PlayTicket() {
    // Counted once, before the battle starts; the charge below writes this count less one, so 2
    // tickets become 1.
    const int tickets = TicketCount();
    if (tickets <= 0) {
        engine::EventBus::Raise(ShowToastEvent{"No Ticket remain"});
        return;
    }
    if (!Play()) return;
    const Trovek::BossModeConfig* config = BossDuelRules::Variant(VariantBoss);
    GlobalVariables* hub = GlobalVariables::Instance().get();
    Inventory* inventory = hub ? hub->MainGameInventory() : nullptr;
    if (!config || !inventory) return;
    // config->ticket needs no check here, because TicketCount gives more than 0 only when it is
    // set.
    PurchaseSave::Commit([&] { inventory->SetQuantity(config->ticket.get(), tickets - 1); });
}

void PanelBossDungeon::Watch() {
    if (countADSRemain() <= 0) {
        engine::EventBus::Raise(ShowToastEvent{"No ADS remain"});
        return;
    }
    RewardedVideo::Show(
        [self = engine::Ref<PanelBossDungeon>(this)] {
            // The panel may be gone, or the last entry used, by the time the callback runs, so the
            // Ref and the count are both checked again before a battle starts.
            PanelBossDungeon* panel = self.get();
            if (!panel || !panel->bossInfoSaveVariable || panel->countADSRemain() <= 0) return;
            if (!panel->Play()) return;
            // The entry is taken only after Play has succeeded, and it is saved before the change
            // is announced to the record's listeners.
            panel->bossInfoSaveVariable->value().countADSRemain -= 1;
            panel->SaveRecord();
            panel->bossInfoSaveVariable->RaiseChanged();
        },
        std::string(VideoPlacement), *this);
}

// Hands the mode, the boss and the variant over before asking the home scene to start. It charges
// nothing itself: the callers do that on true, each in its own currency.
bool PanelBossDungeon::Play() {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    HomeScene* home = HomeScene::Instance().get();
    if (!hub || !home) {
        engine::Log::error("PanelBossDungeon: no home scene or hub; no duel");
        return false;
    }
    // Kept so that a refused start puts the hub back in the mode it had.
    const BattleMode before = hub->battleMode();
    hub->battleMode(BattleMode::Boss);
    TrovekUtility::BossSelect(bossSelect());
    TrovekUtility::VarientBoss(VariantBoss);
    if (!home->Play()) {
        hub->battleMode(before);
        return false;
    }
    if (UIElement* panel = container.get()) panel->close();
    return true;
}

// Draws a boss into the record and clears the old preview. Without a config or any entries it
// changes nothing, so the current boss stays. Saving is left to the caller.
void PanelBossDungeon::PickBoss(BossInfoSave& record) {
    const Trovek::BossModeConfig* config = BossDuelRules::Variant(VariantBoss);
    if (!config || config->bossConfig.elements.empty()) return;
    const engine::Ref<Trovek::EnemyItem> boss = config->bossConfig.PickValue();
    if (boss) record.bossSelect = boss->ID;
    // Preview builds a model only under an empty holder, so the old one must go for the new boss
    // to appear. Counting down (2, 1, 0 for three children) keeps the remaining indexes valid even
    // if a child leaves the list at once.
    if (engine::SceneObject* holder = attachmentModel.get())
        for (int i = holder->transform().childCount(); i-- > 0;)
            engine::Object::destroy(&holder->transform().child(i).sceneObject());
}

// Needs bossSelect settled first. An unknown ID is logged, and the name and preview stay as they
// are.
void PanelBossDungeon::ShowBoss() {
    const GameDatabase* database = GameDatabase::Instance().get();
    const Trovek::EnemyItem* boss = database ? database->GetItem<Trovek::EnemyItem>(bossSelect()) : nullptr;
    if (!boss) {
        engine::Log::error("PanelBossDungeon: no enemy \"" + bossSelect() + "\" for the boss of the day");
        return;
    }
    if (engine::Text* text = nameBoss.get()) text->text(boss->Name());
    // An inactive panel starts no preview. Refresh calls ShowBoss again, so a later refresh on an
    // active panel makes up for it.
    if (sceneObject().activeInHierarchy()) startRoutine(Preview());
}

engine::Routine PanelBossDungeon::Preview() {
    co_await engine::WaitForNextFrame{};
    engine::SceneObject* holder = attachmentModel.get();
    // Several refreshes can each start this routine; the one that finds a model already in place
    // ends here, so the models do not pile up.
    if (!holder || holder->transform().childCount() > 0) co_return;
    const GameDatabase* database = GameDatabase::Instance().get();
    // The boss is looked up after the wait, so a draw made in the meantime is the one shown.
    const Trovek::EnemyItem* boss = database ? database->GetItem<Trovek::EnemyItem>(bossSelect()) : nullptr;
    const engine::ObjectTemplate* model = boss ? boss->GetModel(ModelState) : nullptr;
    if (!model) co_return;
    engine::SceneObject& copy = model->instantiate(&holder->transform());
    // Without that layer in the project the preview keeps the model's own layers.
    if (const int layer = engine::Layers::nameToLayer(PreviewLayer); layer >= 0) setLayerAll(copy, layer);
}

// Fills the kept patterns rather than the current texts, whose "{0}" is gone after the first call.
// Exactly one of the two entry buttons is left active.
void PanelBossDungeon::SetTexts() {
    const int tickets = TicketCount();
    if (engine::Text* text = remainTicket.get()) text->text(fill(remainTicketFormat, tickets));
    if (engine::Text* text = remainADS.get()) text->text(fill(remainADSFormat, countADSRemain()));
    if (engine::Button* button = btnTicket.get()) button->sceneObject().setActive(tickets > 0);
    if (engine::Button* button = btnWatch.get()) button->sceneObject().setActive(tickets <= 0);
}

// Without a record or a variant config nothing is refreshed at all, not even the texts. The
// creation flag matters only for a finished week that still has a reward due.
void PanelBossDungeon::Refresh(bool creation) {
    Trovek::BossInfoSaveVariable* variable = bossInfoSaveVariable.get();
    const Trovek::BossModeConfig* config = BossDuelRules::Variant(VariantBoss);
    if (!variable || !config) return;
    // A reference into the variable, not a copy: the edits below change the shared record
    // directly, and later lines see what StartIfNew did to it.
    BossInfoSave& record = variable->value();
    // Set until the refresh ends. Each return below clears it, and a new one must do the same, or
    // later announced changes would no longer be saved.
    saving_ = true;

    const engine::DateTime now = TrovekUtility::Now();
    if (BossDuelRules::IsNewDay(record, now)) {
        GlobalVariables* hub = GlobalVariables::Instance().get();
        Inventory* inventory = hub ? hub->MainGameInventory() : nullptr;
        // The day stamp, tickets, video entries and boss go into one commit. The stamp (32 on 1
        // February) is what makes the day's later refreshes skip this block.
        PurchaseSave::Commit([&] {
            record.lastDayBoss = now.dayOfYear();
            if (inventory && config->ticket) inventory->SetQuantity(config->ticket.get(), BossDuelRules::DailyTickets);
            record.countADSRemain = BossDuelRules::DailyVideos;
            PickBoss(record);
            PurchaseSave::Set(BossInfoSave::SaveKey(VariantBoss), record);
        });
    }
    // Covers a record that has no boss although its day is not new.
    if (record.bossSelect.empty()) PickBoss(record);
    ShowBoss();

    const int week = TrovekUtility::CurrentWeekOfYear();
    // Missing bots count as a due week too, since there would be nobody to score or rank against.
    const bool weekDue = BossDuelRules::IsNewWeek(record, week) || BossDuelRules::BotsMissing(record);
    if (weekDue && creation && BossDuelRules::HasWeekToReward(record, week)) {
        // The home button rewards the finished week; until then its saved rank stands.
        if (auto* rank = selfRank.get()) rank->value(BossDuelRules::OwnRank(record.botScores, record.damageBoss));
        ++countOpen;
        SetTexts();
        saving_ = false;
        return;
    }
    // When the week is due but not started, the refresh stops before the scoring, and only the
    // texts are brought up to date.
    if (weekDue && !BossDuelWeek::StartIfNew(*variable, VariantBoss, selfRank.get())) {
        SetTexts();
        saving_ = false;
        return;
    }
    // Taken after the week is settled, so a new week's bots are the ones scored.
    GlobalBotScores = record.botScores;

    // The counter goes up on every refresh that gets here, but the trigger only on odd counts:
    // refreshes 1, 3 and 5 raise it, 2 and 4 do not.
    if (++countOpen % 2 == 1) BossInfoSave::CountTrigger(BossInfoSave::CountTrigger() + 1);
    SetTexts();

    const GlobalVariables* hub = GlobalVariables::Instance().get();
    // Chapter 1 stands in when the hub or its chapter variable is missing.
    const int chapter = hub && hub->currentChapter ? hub->currentChapter->value() : 1;
    const int k = BossDuelRules::ScoreScaleIndex(chapter, config->configScore.size());
    // A negative index means no usable configScore row, and a zero vector is passed instead of
    // reading out of bounds.
    const engine::Vector2 scale = k >= 0 ? config->configScore[static_cast<std::size_t>(k)] : engine::Vector2{};
    BossDuelRules::CalculatorScore(GlobalBotScores, scale, BossInfoSave::CountTrigger());

    // Ranked against the freshly calculated scores, so this has to follow CalculatorScore.
    const int rank = BossDuelRules::OwnRank(GlobalBotScores, record.damageBoss);
    if (auto* shared = selfRank.get()) shared->value(rank);
    // Stops at the shortest of three rows, the bots and the rows set up in tops; an unset row is
    // skipped without shifting the others.
    for (int i = 0; i < 3 && i < static_cast<int>(GlobalBotScores.size()); ++i)
        if (i < static_cast<int>(tops.size()))
            if (ItemLeaderBoardUI* row = tops[static_cast<std::size_t>(i)].get())
                row->SetData(GlobalBotScores[static_cast<std::size_t>(i)]);
    // The scored copy goes back into the record before the save, so the leaderboard, which reads
    // the record, shows the same scores as this panel.
    record.botScores = GlobalBotScores;
    SaveRecord();
    variable->RaiseChanged();
    saving_ = false;
}

// The run-time members (the text patterns, GlobalBotScores, SelfData, countOpen) are not described
// here; they are filled while the panel runs.
void PanelBossDungeon::describe(engine::FieldList<PanelBossDungeon>& f) {
    f.field("container", &PanelBossDungeon::container);
    f.field("timeLeft", &PanelBossDungeon::timeLeft);
    f.field("nameBoss", &PanelBossDungeon::nameBoss);
    f.field("attachmentModel", &PanelBossDungeon::attachmentModel);
    f.field("tops", &PanelBossDungeon::tops);
    f.field("self", &PanelBossDungeon::self);
    f.field("remainTicket", &PanelBossDungeon::remainTicket);
    f.field("remainADS", &PanelBossDungeon::remainADS);
    f.field("selfDamageText", &PanelBossDungeon::selfDamageText);
    f.field("btnTicket", &PanelBossDungeon::btnTicket);
    f.field("btnWatch", &PanelBossDungeon::btnWatch);
    f.field("leaderBoard", &PanelBossDungeon::leaderBoard);
    f.field("selfRank", &PanelBossDungeon::selfRank);
    f.field("bossInfoSaveVariable", &PanelBossDungeon::bossInfoSaveVariable);
    f.field("VariantBoss", &PanelBossDungeon::VariantBoss);
    f.field("showBossDuel", &PanelBossDungeon::showBossDuel);
    f.field("rewardRanking", &PanelBossDungeon::rewardRanking);
    f.field("btnLeaderBoard", &PanelBossDungeon::btnLeaderBoard);
    f.field("btnRanking", &PanelBossDungeon::btnRanking);
    f.field("btnClose", &PanelBossDungeon::btnClose);
}

ENGINE_KIND(PanelBossDungeon);
