/*
 * Hands out mine tickets, by the day and for watched videos, and spends them on mine battles.
 * Tickets live in the main inventory, the day stamp and the video allowance in PurchaseSave, and
 * the level in a shared variable that UpdateView() copies to the save. DailyReset() runs at
 * creation, on opening, on each update and when a video ends, so the counts read afterwards belong
 * to the present day. PlayNext() and Play() check their conditions and pass an index to GoGame(),
 * which takes a ticket only once the home scene has accepted the battle.
 */
#include "home/DungeonMinePopup.h"

#include "battle/MineProgress.h"
#include "data/BattleMode.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/Inventory.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "heroes/PurchaseSave.h"
#include "home/HomeScene.h"
#include "home/RewardedVideo.h"
#include "home/ShowToastEvent.h"

using Trovek::MineProgress;

namespace {

void toast(const char* text) { engine::EventBus::Raise(ShowToastEvent{text}); }

void showButton(engine::Button* button, bool on) {
    if (button && button->sceneObject().activeSelf() != on) button->sceneObject().setActive(on);
}

Inventory* mainInventory() {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    return hub ? hub->MainGameInventory() : nullptr;
}

}  // namespace

// A missing inventory or ticket item counts as 0 tickets, so both play buttons refuse with their
// toast.
int DungeonMinePopup::TicketCount() const {
    const Inventory* inventory = mainInventory();
    return inventory && ticketExchange ? inventory->GetQuantity(ticketExchange.get()) : 0;
}

// Sets the total and does not add to it; callers work from TicketCount() themselves. A negative
// count is stored as 0.
void DungeonMinePopup::SetTickets(int count) const {
    Inventory* inventory = mainInventory();
    if (!inventory || !ticketExchange) {
        engine::Log::error("DungeonMinePopup: no main inventory or no ticket item; the tickets stay as they are");
        return;
    }
    inventory->SetQuantity(ticketExchange.get(), count < 0 ? 0 : count);
}

// The shared variable comes first when assigned, since it can be ahead of the save until
// UpdateView() writes it back.
int DungeonMinePopup::Level() const {
    if (const auto* level = levelChallenge.get()) return level->value();
    return MineProgress::SavedLevel();
}

int DungeonMinePopup::VideoTickets() const { return PurchaseSave::Get(MineProgress::VideoKey, 1); }

// checkedDay_ spares the save a read on each update: once a day has been checked, later calls
// return at the first test. The saved day then stops a restart on the same day from granting the
// tickets again.
void DungeonMinePopup::DailyReset() {
    const int today = TrovekUtility::Now().dayOfYear();
    if (today == checkedDay_) return;
    checkedDay_ = today;
    if (PurchaseSave::Get(MineProgress::LastDayKey, 0) == today) return;
    PurchaseSave::Commit([&] {
        // The count is replaced, so tickets left from an earlier day do not add up with the new
        // ones.
        SetTickets(MineProgress::DailyTickets);
        // Grouped in one commit with the tickets, so that the day is not marked as granted apart
        // from the grant itself.
        PurchaseSave::Set(MineProgress::LastDayKey, today);
        PurchaseSave::Set(MineProgress::VideoKey, MineProgress::DailyVideos);
    });
    if (auto* videos = countADSRemain.get()) videos->value(MineProgress::DailyVideos);
    UpdateView();
}

void DungeonMinePopup::Show() {
    DailyReset();
    if (UIElement* panel = container.get()) panel->show();
    UpdateView();
}

void DungeonMinePopup::Close() {
    if (UIElement* panel = container.get()) panel->close();
}

void DungeonMinePopup::PlayNext() {
    if (TicketCount() < 1) {
        toast(NeedTicket);
        return;
    }
    auto* level = levelChallenge.get();
    // A shared level below 1 is raised first, because the index below is worked out from it.
    if (level && level->value() < 1) level->value(1);
    GoGame(MineProgress::NextIndex(Level()));
}

void DungeonMinePopup::Play() {
    // Replay needs a level already passed, and at level 1 there is none.
    if (Level() < 2) {
        toast(PassOneLevel);
        return;
    }
    if (TicketCount() <= 0) {
        toast(NeedTicket);
        return;
    }
    GoGame(MineProgress::ReplayIndex(Level()));
}

void DungeonMinePopup::GoGame(int index) {
    GlobalVariables* hub = GlobalVariables::Instance().get();
    HomeScene* home = HomeScene::Instance().get();
    if (!hub || !home || index < 0) {
        engine::Log::error("DungeonMinePopup: no home scene, no hub or no mine level to play (index " +
                           std::to_string(index) + "); no battle");
        return;
    }
    TrovekUtility::LevelChallenge(index);
    // Set ahead of Play() and put back on refusal, so a battle that did not start does not leave
    // the hub in mine mode.
    hub->battleMode(BattleMode::Mine);
    if (!home->Play()) {
        // Refused (logged by the home scene): nothing is taken.
        hub->battleMode(BattleMode::Normal);
        return;
    }
    // Paid only after Play() has accepted: 3 tickets become 2, and each earlier return leaves the
    // count alone.
    PurchaseSave::Commit([&] { SetTickets(TicketCount() - 1); });
    Close();
}

void DungeonMinePopup::WatchADS() {
    if (VideoTickets() <= 0) {
        toast(NoVideo);
        return;
    }
    const engine::Ref<DungeonMinePopup> self(this);
    RewardedVideo::Show(
        [self] {
            if (DungeonMinePopup* popup = self.get()) popup->OnVideoWatched();
        },
        std::string(VideoPlacement), *this);
}

void DungeonMinePopup::OnVideoWatched() {
    // The day may have turned, or the ticket been given, while the video played.
    DailyReset();
    // Read after DailyReset(), which may just have renewed it: a video that runs past midnight
    // draws on the new day's allowance.
    const int left = VideoTickets();
    if (left <= 0) {
        engine::Log::warning("DungeonMinePopup: no video ticket left when the video ended; none is given");
        UpdateView();
        return;
    }
    // Ticket and allowance change together: with no tickets and 1 video left, the player ends with
    // 1 ticket and no video.
    PurchaseSave::Commit([&] {
        SetTickets(TicketCount() + 1);
        PurchaseSave::Set(MineProgress::VideoKey, left - 1);
    });
    if (auto* videos = countADSRemain.get()) videos->value(left - 1);
    UpdateView();
}

void DungeonMinePopup::UpdateView() {
    const int level = Level();
    // The shared level reaches the save here. It is written only when it differs, so the many
    // redraws do not each cause a write.
    if (engine::SaveStore::current().load(MineProgress::LevelKey, 1) != level)
        PurchaseSave::Set(MineProgress::LevelKey, level);
    const int tickets = TicketCount();
    const int videos = countADSRemain ? countADSRemain->value() : VideoTickets();
    if (engine::Text* text = textLevelChallenge.get()) text->text(engine::format(formatLevel, level));
    if (engine::Text* text = textRemain.get()) text->text(engine::format(format, tickets));
    // These two conditions are exact opposites, so one of the two buttons shows at a time. No
    // tickets and 1 video shows the video button; no tickets and no videos shows the next-level
    // button, which then only answers with the ticket toast.
    showButton(btnADS.get(), tickets <= 0 && videos > 0);
    showButton(btnPlayNext.get(), tickets > 0 || videos <= 0);
    showButton(btnPlay.get(), true);
}

void DungeonMinePopup::OnBusEvent(const BehaviorInventoryEvent&) { UpdateView(); }

void DungeonMinePopup::onCreate() {
    // The texts' initial contents serve as format strings, so they must be read before the first
    // UpdateView() overwrites them, which DailyReset() below can already trigger.
    if (const engine::Text* text = textRemain.get()) format = text->text();
    if (const engine::Text* text = textLevelChallenge.get()) formatLevel = text->text();
    if (!ticketExchange)
        engine::Log::error("DungeonMinePopup \"" + sceneObject().name() + "\": ticketExchange is not set; no mine play");
    // Filled before DailyReset(), since its UpdateView() would otherwise copy whatever level the
    // shared variable still held over the saved one.
    if (auto* level = levelChallenge.get()) level->setValueWithoutNotify(MineProgress::SavedLevel());
    if (auto* videos = countADSRemain.get()) videos->setValueWithoutNotify(VideoTickets());
    DailyReset();
    // The buttons stay hooked until onDestroy(), unlike the inventory and level events, which
    // follow enabling and disabling.
    if (auto* b = btnPlay.get()) b->onClick.add(this, &DungeonMinePopup::Play);
    if (auto* b = btnPlayNext.get()) b->onClick.add(this, &DungeonMinePopup::PlayNext);
    if (auto* b = btnADS.get()) b->onClick.add(this, &DungeonMinePopup::WatchADS);
    if (auto* b = btnOpen.get()) b->onClick.add(this, &DungeonMinePopup::Show);
    if (auto* b = btnClose.get()) b->onClick.add(this, &DungeonMinePopup::Close);
}

void DungeonMinePopup::onDestroy() {
    if (auto* b = btnPlay.get()) b->onClick.remove(this, &DungeonMinePopup::Play);
    if (auto* b = btnPlayNext.get()) b->onClick.remove(this, &DungeonMinePopup::PlayNext);
    if (auto* b = btnADS.get()) b->onClick.remove(this, &DungeonMinePopup::WatchADS);
    if (auto* b = btnOpen.get()) b->onClick.remove(this, &DungeonMinePopup::Show);
    if (auto* b = btnClose.get()) b->onClick.remove(this, &DungeonMinePopup::Close);
}

void DungeonMinePopup::onEnable() {
    // Catches up on inventory and level changes that went unheard while the component was
    // disabled.
    UpdateView();
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(this);
    if (auto* level = levelChallenge.get()) level->changed.add(this, &DungeonMinePopup::ChangeLevel);
}

void DungeonMinePopup::onDisable() {
    engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(this);
    if (auto* level = levelChallenge.get()) level->changed.remove(this, &DungeonMinePopup::ChangeLevel);
}

// Notices a day that turns while the scene stays open, without the popup having to be opened
// again.
void DungeonMinePopup::onUpdate() { DailyReset(); }

void DungeonMinePopup::describe(engine::FieldList<DungeonMinePopup>& f) {
    f.field("container", &DungeonMinePopup::container);
    f.field("ticketExchange", &DungeonMinePopup::ticketExchange);
    f.field("textRemain", &DungeonMinePopup::textRemain);
    f.field("textLevelChallenge", &DungeonMinePopup::textLevelChallenge);
    f.field("levelChallenge", &DungeonMinePopup::levelChallenge);
    f.field("countADSRemain", &DungeonMinePopup::countADSRemain);
    f.field("btnADS", &DungeonMinePopup::btnADS);
    f.field("btnPlay", &DungeonMinePopup::btnPlay);
    f.field("btnPlayNext", &DungeonMinePopup::btnPlayNext);
    f.field("btnOpen", &DungeonMinePopup::btnOpen);
    f.field("btnClose", &DungeonMinePopup::btnClose);
}

ENGINE_KIND(DungeonMinePopup);
