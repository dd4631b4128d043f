#pragma once
// The hunt screen: idle rewards gathered while the player is away, claimed all at once, and
// quick recons that grant six hours of hunting at once (2 a day for a rewarded video, 4 a
// day for 10 energy), with a small scene of the hero throwing at enemies that walk in.
//
// Saved keys (game clock): "LastTimeClaim" (start of the coin and experience accrual, read
// by the hunt's red dot), "LastTimeSpawnReward" (start of the next 20-minute item roll),
// "LastTimeQuickRecon" (last daily reset of the counts), "FirstHunt" (1 until the clocks are
// started once; read by the red dot), "CountQuickReconFree", "CountQuickReconEnergy". Items
// rolled and not claimed wait in the save record's spawnedReward. Every change of these is
// one write with the record, together with the reward popup's pending lines of the reward it
// raises, so after a kill either the reward and the new clocks and counts are saved or none.
//
// Rules (HuntReward.h has the sums):
// - Show and each claim read the clocks; a clock moved back behind the last claim gives
//   nothing and re-bases both clocks to now (the rolls already made stay).
// - The daily reset of the counts (a new day of the year on the game clock: 2 and 4) runs
//   when the panel is made, on Show and before each quick recon, so a run across midnight
//   resets too.
// - The energy quick recon tests the energy after the energy model has brought it up to
//   date. Counts, energy and clocks move when the reward popup is raised; the popup grants.

#include <string>
#include <vector>

#include "data/inventory/ItemWithQuantity.h"
#include "data/inventory/SlotInventory.h"
#include "engine/animation/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "heroes/RewardPanel.h"
#include "home/HuntConfig.h"

class HuntPanel : public engine::Component {
public:
    static constexpr int QuickReconFreePerDay = 2;
    static constexpr int QuickReconEnergyPerDay = 4;
    static constexpr int EnergyQuickRecon = 10;
    static constexpr const char* RenderLayerName = "RenderTexture";

    engine::Ref<HuntConfig> config;
    engine::Ref<UIElement> container;
    engine::Ref<engine::SharedVariable<std::string>> selectCharacter;
    engine::Ref<engine::Text> textAFKTime;
    engine::Ref<engine::Text> textCoin;
    engine::Ref<engine::Text> textExp;
    engine::Ref<engine::Text> countFreeQuickReconText;
    engine::Ref<engine::Text> countEnergyQuickReconText;
    engine::Ref<engine::SceneObject> attachmentHero;
    engine::Ref<engine::SceneObject> attachmentEnemy;
    engine::Ref<engine::SceneObject> spawnProjectile;
    engine::Ref<RewardPanel> rewardDisplayPanel;
    engine::Ref<engine::SharedVariable<int>> countQuickReconFree;
    engine::Ref<engine::SharedVariable<int>> countQuickReconEnergy;
    engine::Ref<UIElement> panelQuickRecon;
    engine::Ref<RewardPanel> rewardQuickRecon;
    // The screen's buttons, bound while the panel is enabled.
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> quickReconButton;
    engine::Ref<engine::Button> reconFreeButton;
    engine::Ref<engine::Button> reconEnergyButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> closeQuickReconButton;

    std::vector<ItemWithQuantity> cacheRewardQuickRecon;
    engine::Ref<engine::Animator> characterAnimator;
    // Walking enemies in spawn order.
    std::vector<engine::Ref<engine::Animator>> enemies;
    float delayAttack = 1;
    float delaySpawnEnemy = 1;
    // The enabled panel the home screen's button opens.
    inline static engine::Ref<HuntPanel> instance;
    // The saved last claim as of the last Show or claim.
    inline static engine::DateTime lastTimeClaim = engine::DateTime::minValue();

    // ---- Saved values (read and written at every access) ----
    static engine::DateTime LastTimeClaim();
    static void LastTimeClaim(engine::DateTime value);
    static engine::DateTime LastTimeSpawnReward();
    static void LastTimeSpawnReward(engine::DateTime value);
    static engine::DateTime LastTimeQuickRecon();
    static void LastTimeQuickRecon(engine::DateTime value);

    // The pending rewards at the game clock's now (HuntReward::GetReward with the settings
    // and the best chapter).
    std::vector<ItemWithQuantity> GetReward(engine::DateTime timeClaim, engine::DateTime timeSpawnReward,
                                            std::vector<SlotInventory>& savedReward, int& countReward) const;
    int CoinRate() const;
    int ExpRate() const;

    // Pending rewards into rewardDisplayPanel; the roll time moves by the whole periods rolled.
    void UpdateReward();
    void Show();
    void Close();
    // "No reward to claim", or the popup "Hunt Reward" (placement "HuntReward") with both
    // clocks set to now and the saved rolls cleared.
    void Claim();
    void StartHunt();
    void QuickRecon();
    void CloseQuickRecon();
    void SpawnRewardQuicRecon();
    void ClaimReconFree();
    void ClaimReconEnergy();
    void UpdateView();
    void ChangeQuickRecon();
    // Counts back to 2 and 4 on a new day of the year; true when it reset them.
    bool CheckDailyReset();
    // "AFK Time: ..." for the time since lastTimeClaim (capped at 24 h; 0 before it).
    std::string AFKText() const;

    // The scene's throw: after 0.3 s a projectile flies 0.3 s to the enemy, which dies and
    // goes 1 s later.
    engine::Routine Attack(engine::Vector3 pos, engine::Ref<engine::Animator> enemy);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<HuntPanel>& f);

private:
    int bestChapter() const;
    // A clock behind the last claim: both clocks to now. True when it re-based.
    bool rebase();
    void updateScene(float dt);
    void spawnEnemy();
    engine::SceneObject* modelOf(engine::Animator& enemy) const;
    void bind(engine::Ref<engine::Button>& button, void (HuntPanel::*call)(), bool on);
    static int renderLayer();
};
