#include "home/HomeScene.h"

#include <algorithm>
#include <memory>

#include "battle/DungeonMineConfig.h"
#include "battle/GameScene.h"
#include "battle/LevelData.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GameConfig.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "data/inventory/IEquipData.h"
#include "engine/core/Log.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/Kinds.h"
#include "home/TransitionLoading.h"

namespace {

// Why the battle mode's level cannot be played; empty when it can.
std::string unplayable(const GlobalVariables& hub) {
    switch (hub.battleMode()) {
        case BattleMode::Normal: {
            const Trovek::LevelData* levels = hub.levelData.get();
            const int chapter = hub.currentChapter ? hub.currentChapter->value() : 0;
            if (!levels || levels->ZoneIndexOfChapter(chapter) < 0)
                return "chapter " + std::to_string(chapter) + " is not in the level data";
            return {};
        }
        case BattleMode::Boss: {
            const GameConfig* config = GameConfig::Instance().get();
            const int variant = TrovekUtility::VarientBoss();
            if (!config || variant < 0 || variant >= static_cast<int>(config->bossModeConfigs.size()))
                return "boss-duel variant " + std::to_string(variant) + " is not configured";
            return {};
        }
        case BattleMode::Mine: {
            const Trovek::DungeonMineConfig* mine = Trovek::DungeonMineConfig::Instance().get();
            const int level = TrovekUtility::LevelChallenge();
            if (!mine || level < 0 || level >= static_cast<int>(mine->levels.size()))
                return "mine level index " + std::to_string(level) + " is not configured";
            return {};
        }
        case BattleMode::Dravon: return {};
    }
    return {};
}

bool taken(const SlotInventory& stack) {
    const auto* equip = dynamic_cast<const IEquipData*>(stack.dataExtend.get());
    return equip && equip->IsEquip() && stack.item != "Star";
}

}  // namespace

void HomeScene::Play() {
    ::GameDataVariable* saved = GameDataVariable.get();
    CharacterInstanceSaveVariable* inBattle = variableInBattle.get();
    GlobalVariables* hub = GlobalVariables::Instance().get();
    if (!saved || !inBattle || !hub) {
        engine::Log::error("HomeScene: the scene lacks the save record, the battle record or the hub; no battle");
        return;
    }
    const std::string chosen = selectCharacter ? selectCharacter->value() : std::string();
    GameData& save = saved->value();
    const auto hero = std::find_if(save.characterInventory.begin(), save.characterInventory.end(),
                                   [&](const CharacterInstanceSave& c) { return c.characterID == chosen; });
    if (hero == save.characterInventory.end()) {
        engine::Log::error("HomeScene: no hero record \"" + chosen + "\"; no battle");
        return;
    }
    if (const std::string why = unplayable(*hub); !why.empty()) {
        engine::Log::error("HomeScene: " + why + "; no battle");
        return;
    }

    CharacterInstanceSave copy = engine::deepCopy(*hero);
    Inventory equipped;
    if (save.mainGameInventory)
        for (const auto& stack : save.mainGameInventory->slots) {
            if (!stack || !taken(*stack)) continue;
            equipped.slots.push_back(std::make_shared<SlotInventory>(engine::deepCopy(*stack)));
            copy.takeAllCardCount = 0;
            copy.rerollCardCount = 0;
        }
    copy.inventory = std::make_shared<Inventory>();
    *copy.inventory = std::move(equipped);
    inBattle->value(std::move(copy));
    if (auto* wave = hub->currentWave.get()) wave->value(0);
    Ixel::Orvo::TransitionLoading::Instance()->LoadScene(Trovek::GameScene::SceneName, engine::LoadSceneMode::Additive);
}

void HomeScene::describe(engine::FieldList<HomeScene>& f) {
    f.field("GameDataVariable", &HomeScene::GameDataVariable);
    f.field("variableInBattle", &HomeScene::variableInBattle);
    f.field("selectCharacter", &HomeScene::selectCharacter);
}

ENGINE_KIND(HomeScene);
