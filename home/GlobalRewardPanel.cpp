/*
 * Collects raised rewards into onSuccessClaim, shows them as one merged list, and settles them
 * together on a tap. A reward with a placement is also written to the save record on arrival, and
 * its entry is removed again when grant adds the lines, so savedId has to keep pointing at that
 * entry. Claim takes the waiting list and the cell positions, then hands both to grant after a
 * short delay. onStart refills the list from entries that an earlier run left in the record.
 */
#include "home/GlobalRewardPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GameManager.h"
#include "data/GlobalVariables.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "home/ClaimRewardEvent.h"
#include "home/InventorySlotDisplay.h"

namespace {

// Works on a copy, leaving the event's line as it was. Rank 1 of an item with base rank 3 becomes
// 3; rank 5 stays 5.
ItemWithQuantity raised(const ItemWithQuantity& line) {
    ItemWithQuantity out = line;
    if (out.item && out.item->rank > out.rank) out.rank = out.item->rank;
    return out;
}

}  // namespace

// The three IDs are tested first, so the rank of such a line does not count. Another item of rank
// 12 would still sort ahead of Coin at 10.
int GlobalRewardPanel::GetWeight(const ItemWithQuantity& line) {
    if (const auto* item = line.item.get()) {
        if (item->ID == "Coin") return 10;
        if (item->ID == "Exp") return 9;
        if (item->ID == "Gem") return 8;
    }
    return line.rank;
}

// Coin against Exp gives 9 - 10 = -1, so Coin comes first.
int GlobalRewardPanel::Sort(const ItemWithQuantity& x, const ItemWithQuantity& y) { return GetWeight(y) - GetWeight(x); }

GameData* GlobalRewardPanel::record() {
    auto hub = GlobalVariables::Instance();
    return hub ? hub->Record() : nullptr;
}

void GlobalRewardPanel::announceRecord() {
    auto hub = GlobalVariables::Instance();
    if (GameDataVariable* variable = hub ? hub->gameDataVariable.get() : nullptr) variable->RaiseChanged();
}

void GlobalRewardPanel::onEnable() {
    engine::EventBus::Subscribe<GlobalRewardEvent>(this);
    if (engine::Button* button = claimButton.get())
        if (!button->onClick.contains(this, &GlobalRewardPanel::Claim)) button->onClick.add(this, &GlobalRewardPanel::Claim);
}

void GlobalRewardPanel::onDisable() {
    engine::EventBus::Unsubscribe<GlobalRewardEvent>(this);
    if (engine::Button* button = claimButton.get()) button->onClick.remove(this, &GlobalRewardPanel::Claim);
}

void GlobalRewardPanel::OnBusEvent(const GlobalRewardEvent& e) {
    PendingClaim claim;
    claim.claimAction = e.claimAction;
    claim.placement = e.placement;
    for (const ItemWithQuantity& line : e.items) claim.items.push_back(raised(line));
    if (e.placement) {
        if (GameData* data = record()) {
            int id = 1;
            // One above the highest id in use: entries 1 and 4 give 5, an empty list gives 1. An
            // id is therefore never 0, which savedId keeps for "no entry".
            for (const PendingReward& p : data->pendingRewards) id = std::max(id, p.id + 1);
            data->pendingRewards.push_back(PendingReward::From(id, e.title, *e.placement, claim.items));
            claim.savedId = id;
            announceRecord();
        } else {
            engine::Log::warning("GlobalRewardPanel: no save record; \"" + e.title + "\" is kept only until its claim");
        }
    }
    onSuccessClaim.push_back(std::move(claim));
    show(e.title);
}

void GlobalRewardPanel::show(const std::string& heading) {
    if (UIElement* panel = container.get()) panel->show();
    if (engine::Text* text = title.get()) text->text(heading);
    std::vector<ItemWithQuantity> merged;
    // Goes over all waiting claims, not just the newest, because the next tap settles them all.
    // Merging touches only the displayed copy; each claim keeps its own lines and placement for
    // the grant.
    for (const PendingClaim& claim : onSuccessClaim)
        for (const ItemWithQuantity& line : claim.items) {
            auto same = std::find_if(merged.begin(), merged.end(), [&](const ItemWithQuantity& m) {
                return m.item == line.item && m.rank == line.rank;
            });
            if (same != merged.end()) same->quantity += line.quantity;
            else merged.push_back(line);
        }
    std::stable_sort(merged.begin(), merged.end(),
                     [](const ItemWithQuantity& x, const ItemWithQuantity& y) { return Sort(x, y) < 0; });
    isSort = false;
    DataSource(Lines(merged));
}

void GlobalRewardPanel::Claim() {
    if (UIElement* panel = container.get()) panel->close();
    std::vector<PendingClaim> claims;
    // Emptying the member now lets a reward raised during the delay, or by a claim action, start a
    // new list instead of joining this grant.
    claims.swap(onSuccessClaim);
    if (claims.empty()) return;  // a second tap: everything shown is claimed already
    std::vector<Flight> flights;
    for (ItemRewardUI* cell : GetItemsActive()) {
        const RewardLine& line = cell->Data();
        if (!line) continue;
        // Through the camera of the cell's canvas (none for an overlay), which is the main
        // camera for a canvas drawn by it.
        engine::Canvas* canvas = cell->getComponentInParent<engine::Canvas>(true);
        const engine::Camera* camera = canvas ? canvas->rootCanvas().eventCamera() : engine::Camera::main();
        const engine::Vector2 screen = engine::RectTransformUtility::worldToScreenPoint(camera, cell->transform().position());
        flights.push_back({engine::Vector3(screen), *line});
    }
    // Real time, so the claim also goes through while the game is paused by its time scale. The
    // claims and positions move into the callback, which no longer needs the cells.
    invoke("claim", ClaimDelay, [this, claims = std::move(claims), flights = std::move(flights)]() mutable {
        grant(std::move(claims), std::move(flights));
    }, engine::TimeBase::Real);
}

void GlobalRewardPanel::grant(std::vector<PendingClaim> claims, std::vector<Flight> flights) {
    // The counters the lines will fly to keep their number through the grant: the fly-in,
    // which starts once the grant is saved, counts them up when it lands.
    std::vector<engine::Ref<InventorySlotDisplay>> held;
    for (const Flight& flight : flights)
        if (InventorySlotDisplay* counter = InventorySlotDisplay::Find(flight.reward.item.get()))
            if (!counter->stopListening()) {
                // Only counters that were still listening are frozen and remembered. One already
                // frozen by an earlier fly-in is left to that flight, which releases it on
                // landing.
                counter->stopListening(true);
                held.emplace_back(counter);
            }
    for (PendingClaim& claim : claims) {
        if (claim.placement) {
            // The entry leaves the record in the same write that adds the lines.
            if (GameData* data = record(); data && claim.savedId)
                std::erase_if(data->pendingRewards, [&](const PendingReward& p) { return p.id == claim.savedId; });
            // Grants the claim's own lines, not the merged ones on screen, so each placement is
            // credited with what it raised.
            GameManager::ClaimReward(claim.items, *claim.placement);
        }
        if (claim.claimAction) claim.claimAction();
    }
    // Unfrozen just before the events go out, so that afterwards a frozen counter means a fly-in
    // has taken it over.
    for (const auto& ref : held)
        if (InventorySlotDisplay* counter = ref.get()) counter->stopListening(false);
    for (const Flight& flight : flights) engine::EventBus::Raise(ClaimRewardEvent{flight.position, flight.reward});
    // A counter no fly-in took (no HUD listening) shows the grant at once.
    for (const auto& ref : held)
        if (InventorySlotDisplay* counter = ref.get())
            if (!counter->stopListening() && counter->isActiveAndEnabled()) counter->UpdateView();
}

void GlobalRewardPanel::onStart() {
    GameData* data = record();
    if (!data || data->pendingRewards.empty()) return;
    std::vector<PendingClaim> restored;
    bool dropped = false;
    for (auto it = data->pendingRewards.begin(); it != data->pendingRewards.end();) {
        const int id = it->id;
        // An event raised before the first frame already has both a record entry and a waiting
        // claim; restoring it again would grant it twice.
        const bool known = std::any_of(onSuccessClaim.begin(), onSuccessClaim.end(),
                                       [&](const PendingClaim& c) { return c.savedId == id; });
        if (known) {
            ++it;
            continue;
        }
        std::vector<ItemWithQuantity> lines = it->Rewards();
        // Dropped only when the entry did name items and none could be restored; an entry saved
        // with no lines is kept.
        if (lines.empty() && !it->items.empty()) {
            engine::Log::warning("GlobalRewardPanel: the pending reward \"" + it->title +
                                 "\" names no item the game still has; it is dropped");
            it = data->pendingRewards.erase(it);
            dropped = true;
            continue;
        }
        // No claim action, since a function cannot be kept in the save record; the lines and
        // placement are enough for the grant.
        restored.push_back({nullptr, std::move(lines), it->placement, id});
        ++it;
    }
    if (dropped) announceRecord();
    if (restored.empty()) return;
    // Placed in front, so rewards from the earlier run are granted before those raised in this
    // one.
    onSuccessClaim.insert(onSuccessClaim.begin(), std::make_move_iterator(restored.begin()),
                          std::make_move_iterator(restored.end()));
    // The record cannot be empty here: each restored claim left its entry in place. The list shows
    // all claims, the heading just the last entry's title.
    show(data->pendingRewards.back().title);
}

void GlobalRewardPanel::describe(engine::FieldList<GlobalRewardPanel>& f) {
    f.base<RewardPanel>();
    f.field("container", &GlobalRewardPanel::container);
    f.field("title", &GlobalRewardPanel::title);
    f.field("claimButton", &GlobalRewardPanel::claimButton);
}

ENGINE_KIND(GlobalRewardPanel);
