/*
 * Finds the chapter whose chests are still to be claimed, shows what this widget's chest holds and
 * turns a tap on it into a reward popup. UpdateView derives currentChapter, levelClaim_ and state_
 * from the saved record and the level data; Rewards then reads currentChapter, so it describes the
 * chapter chosen last. OpenChest runs UpdateView before acting, so a tap is judged by the record
 * as it stands, and again afterwards to show the claim. Enabling the widget, a change of the best
 * chapter and ClaimChestEvent lead to the same redraw.
 */
#include "home/ChestRewardChapter.h"

#include <algorithm>

#include "battle/LevelData.h"
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "data/GlobalVariables.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "heroes/PurchaseSave.h"
#include "home/GlobalRewardEvent.h"

namespace {
GameData* record() { return PurchaseSave::Record(); }
}  // namespace

void ChestRewardChapter::onEnable() {
    if (auto* best = currentBestChapter.get()) best->changed.add(this, &ChestRewardChapter::UpdateView);
    engine::EventBus::Subscribe<ClaimChestEvent>(this);
    if (auto* button = sceneObject().getComponent<engine::Button>())
        if (!button->onClick.contains(this, &ChestRewardChapter::OpenChest))
            button->onClick.add(this, &ChestRewardChapter::OpenChest);
    UpdateView();
}

void ChestRewardChapter::onDisable() {
    if (auto* best = currentBestChapter.get()) best->changed.remove(this, &ChestRewardChapter::UpdateView);
    engine::EventBus::Unsubscribe<ClaimChestEvent>(this);
    if (auto* button = sceneObject().getComponent<engine::Button>())
        button->onClick.remove(this, &ChestRewardChapter::OpenChest);
}

void ChestRewardChapter::OnBusEvent(const ClaimChestEvent&) { UpdateView(); }

std::vector<ItemWithQuantity> ChestRewardChapter::Rewards() const {
    std::vector<ItemWithQuantity> lines;
    auto levels = Trovek::LevelData::Instance();
    if (!levels || indexReward < 0 || indexReward >= static_cast<int>(levels->rewards.size())) return lines;
    // Chapters count from 1 and zones from 0. An unknown zone or chest leaves the base quantities
    // in force.
    const Trovek::LevelElementData* zone =
        currentChapter >= 1 && currentChapter <= static_cast<int>(levels->zones.size())
            ? &levels->zones[static_cast<size_t>(currentChapter - 1)]
            : nullptr;
    const Trovek::RewardChapter* chest = zone && indexReward < static_cast<int>(zone->rewards.size())
                                             ? &zone->rewards[static_cast<size_t>(indexReward)]
                                             : nullptr;
    const auto& base = levels->rewards[static_cast<size_t>(indexReward)].rewards;
    for (size_t j = 0; j < base.size(); ++j) {
        ItemWithQuantity line(base[j].item.get(), base[j].quantity, base[j].rank);
        // The chapter replaces quantities by position: base 100 and 5 with a chapter list of just
        // 300 give 300 and 5.
        if (chest && j < chest->quantity.size()) line.quantity = chest->quantity[j];
        lines.push_back(line);
    }
    // The first chest of chapter 1 carries one extra item; if the database lacks it, the other
    // lines are still returned.
    if (currentChapter == 1 && indexReward == 0) {
        auto database = GameDatabase::Instance();
        if (auto* starter = database ? database->GetItem<CharacterEquipmentItem>("AmberGun") : nullptr)
            lines.emplace_back(starter, 1, 1);
        else engine::Log::error("ChestRewardChapter: the database has no equipment item \"AmberGun\"");
    }
    return lines;
}

void ChestRewardChapter::UpdateView() {
    GameData* data = record();
    auto levels = Trovek::LevelData::Instance();
    if (!data || !levels) return;
    const int best = currentBestChapter ? currentBestChapter->value() : data->BestZone;
    // The first chapter without a saved zone or with an unclaimed flag wins; if there is none, the
    // best one stays. With best 4, chapters 1 and 2 finished and one chest open in 3, the result
    // is 3. Any chest of the chapter counts, so a widget whose own chest is claimed waits for the
    // others.
    currentChapter = best;
    for (int c = 1; c <= best; ++c) {
        std::shared_ptr<ZoneInfo> zone = data->ZoneInfoSave.FindZone(c - 1);
        if (!zone ||
            std::find(zone->claimRewards.begin(), zone->claimRewards.end(), false) != zone->claimRewards.end()) {
            currentChapter = c;
            break;
        }
    }
    std::vector<ItemWithQuantity> lines = Rewards();
    std::erase_if(lines, [](const ItemWithQuantity& l) { return l.quantity == 0; });
    if (RewardPanel* panel = rewardPanel.get()) panel->DataSource(RewardPanel::Lines(lines));

    std::shared_ptr<ZoneInfo> zone = data->ZoneInfoSave.FindZone(currentChapter - 1);
    // IsClaimReward below and the flag set in OpenChest both need a zone record, so a missing one
    // is created here.
    if (!zone) {
        // Not announced: the record is written with the next change.
        zone = std::make_shared<ZoneInfo>(currentChapter - 1, currentChapter == 1);
        data->ZoneInfoSave.zoneInfos.push_back(zone);
    }
    levelClaim_ = 0;
    if (currentChapter >= 1 && currentChapter <= static_cast<int>(levels->zones.size())) {
        Trovek::LevelElementData& chapter = levels->zones[static_cast<size_t>(currentChapter - 1)];
        if (indexReward >= 0 && indexReward < static_cast<int>(chapter.rewards.size())) {
            Trovek::RewardChapter& chest = chapter.rewards[static_cast<size_t>(indexReward)];
            // Zero means no wave is set: it is derived and stored in the level data. For 20 waves
            // the three chests get 6, 13 and 20; dividing before multiplying would lose the
            // thirds.
            if (chest.levelClaim == 0)
                chest.levelClaim = static_cast<int>(chapter.waves.size()) * (indexReward + 1) / 3;
            levelClaim_ = chest.levelClaim;
        } else {
            engine::Log::error("ChestRewardChapter: chapter " + std::to_string(currentChapter) + " has no chest " +
                               std::to_string(indexReward) + " in its rewards");
        }
    }
    // BestWave belongs to the best chapter, so earlier chapters skip the wave test: with BestZone
    // 3, BestWave 5 and claim wave 6, chapter 3 is "NotEnough" and chapter 2 "Normal".
    if (zone->IsClaimReward(indexReward)) state_ = "Claimed";
    else if (currentChapter >= data->BestZone && data->BestWave < levelClaim_) state_ = "NotEnough";
    else state_ = "Normal";
    if (auto* machine = fsm.get()) machine->setState(state_);
    if (engine::Text* label = labelLevel.get())
        label->text(std::to_string(currentChapter) + "-" + std::to_string(levelClaim_));
}

void ChestRewardChapter::OpenChest() {
    UpdateView();
    if (state_ != "Normal") return;
    GameData* data = record();
    std::shared_ptr<ZoneInfo> zone = data ? data->ZoneInfoSave.FindZone(currentChapter - 1) : nullptr;
    if (!zone || indexReward < 0 || indexReward >= static_cast<int>(zone->claimRewards.size())) return;
    // With no popup listening, the flag would be set and the rewards lost.
    if (engine::EventBus::SubscriberCount<GlobalRewardEvent>() == 0) {
        engine::Log::error("ChestRewardChapter: no reward popup; chest " + std::to_string(indexReward) +
                           " of chapter " + std::to_string(currentChapter) + " stays unclaimed");
        return;
    }
    // Collected before the flag is set, since a redraw after it can move currentChapter to the
    // next chapter.
    std::vector<ItemWithQuantity> lines = Rewards();
    PurchaseSave::Commit([&] {
        // The flag rides in the popup's write of the pending lines.
        zone->claimRewards[static_cast<size_t>(indexReward)] = true;
        engine::EventBus::Raise(GlobalRewardEvent{"Reward", [] { engine::EventBus::Raise(ClaimChestEvent{}); }, lines,
                                                  std::string("ChestReward")});
    });
    UpdateView();
}

void ChestRewardChapter::describe(engine::FieldList<ChestRewardChapter>& f) {
    f.field("fsm", &ChestRewardChapter::fsm);
    f.field("currentBestChapter", &ChestRewardChapter::currentBestChapter);
    f.field("icon", &ChestRewardChapter::icon);
    f.field("rewardPanel", &ChestRewardChapter::rewardPanel);
    f.field("labelLevel", &ChestRewardChapter::labelLevel);
    f.field("indexReward", &ChestRewardChapter::indexReward);
    f.field("currentChapter", &ChestRewardChapter::currentChapter);
}

ENGINE_KIND(ChestRewardChapter);
