#pragma once
// The dungeon mine's panel in the home scene: the mine level, the tickets and the plays.
// Tickets are the main inventory's quantity of `ticketExchange`; the level and the day's
// counters are MineProgress's (battle/MineProgress.h).
//
// - Daily reset, when created and every frame while enabled: on a new day of the year of the
//   game clock, tickets = 2 (set, not added), "CountRemainADSMine" = 1 and "LastDayMine" =
//   today, in one write with the record.
// - PlayNext (the next level): refused with "You need ticket to play" below 1 ticket; else a
//   mine battle of index level - 1 (a level below 1 becomes 1).
// - Play (a replay of the last level passed): refused with "You must pass at least 1 level to
//   play" below level 2, then with "You need ticket to play" without a ticket; else a mine
//   battle of index level - 2.
//   Both indexes are capped at the last configured level; the ticket is taken (and saved)
//   only once the home scene has the battle on its way, so a refused start costs nothing.
// - WatchADS: one video ticket a day, counted down in "CountRemainADSMine" and saved with the
//   ticket it grants; with none left, "No ADS remain". A video not watched gives nothing.
// - UpdateView: saves the level; "{0}" of the two texts' designed contents takes the level and
//   the tickets; the video button shows only without tickets while a video ticket is left, the
//   next-level button with tickets or once no video ticket is left (so its refusal shows); the
//   replay button always.

#include <string>

#include "data/inventory/BaseItem.h"
#include "data/inventory/BehaviorInventoryEvent.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedVariable.h"

class UIElement;

namespace engine {
class Button;
class Text;
}  // namespace engine

class DungeonMinePopup : public engine::Component, public engine::IBusListener<BehaviorInventoryEvent> {
public:
    static constexpr const char* NeedTicket = "You need ticket to play";
    static constexpr const char* PassOneLevel = "You must pass at least 1 level to play";
    static constexpr const char* NoVideo = "No ADS remain";
    static constexpr const char* VideoPlacement = "DungeonMineTicket";

    engine::Ref<UIElement> container;
    engine::Ref<RPG::Scripts::Inventory::BaseItem> ticketExchange;
    engine::Ref<engine::Text> textRemain;
    engine::Ref<engine::Text> textLevelChallenge;
    engine::Ref<engine::SharedVariable<int>> levelChallenge;
    // Mirrors "CountRemainADSMine"; the video button reads it.
    engine::Ref<engine::SharedVariable<int>> countADSRemain;
    engine::Ref<engine::Button> btnADS;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnPlayNext;
    // The home button that opens the panel and the panel's close button.
    engine::Ref<engine::Button> btnOpen;
    engine::Ref<engine::Button> btnClose;
    std::string format;
    std::string formatLevel;

    void Show();
    void Close();
    void PlayNext();
    void Play();
    void WatchADS();
    void UpdateView();
    void DailyReset();

    int TicketCount() const;
    int Level() const;
    int VideoTickets() const;

    void OnBusEvent(const BehaviorInventoryEvent& e) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

    static void describe(engine::FieldList<DungeonMinePopup>& f);

private:
    // Hands the battle over for the level index and takes the ticket once it is on its way.
    void GoGame(int index);
    void OnVideoWatched();
    void SetTickets(int count) const;
    void ChangeLevel() { UpdateView(); }

    int checkedDay_ = -1;
};
