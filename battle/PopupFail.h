#pragma once
// The fail popup: on the hero's FailedEvent (ignored once the victory opened) it offers one
// revive per battle outside duels, then the result.
//
// Revive offer: the game paused, a 5 s countdown on real time ("5" down to "1"), then
// Continue. ReviveGem pays 100 gems ("Not enough Gems" below that), Revive asks for a video
// with placement "Revive" (nothing without a ready video) and stops the countdown; either
// revives the hero through the battle controller. A revive that arrives after the victory
// opened does nothing. A second death goes straight to the result.
//
// Result (ShowFail, once per battle): normal battles list the base line ((150 + r) / W) x w
// with W the chapter's waves (0 without waves) and w the wave the hero fell in, and
// whole(w x 6.6666665f) "Exp"; the lose streak grows. A duel grants its variant's fail
// rewards at once ("FailBossDungeon"), shows this duel's damage and the variant's new total
// and saves it. A failed mine level shows its loot and grants only that, once. Claims work as
// in the victory popup: normal battles grant on the claim, with placement "Fail".

#include <memory>
#include <string>
#include <vector>

#include "battle/FailedEvent.h"
#include "data/BattleMode.h"
#include "data/inventory/ItemWithQuantity.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class RewardPanel;
class UIElement;

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Trovek {

class BossInfoSaveVariable;

class PopupFail : public engine::Component, public engine::IBusListener<FailedEvent> {
public:
    static constexpr int ReviveGems = 100;
    static constexpr float ReviveTime = 5.0f;  // real time
    static constexpr float ExpPerWave = 6.6666665f;

    // ---- Set in the scene ----
    engine::Ref<UIElement> popupFail;
    engine::Ref<UIElement> popupRevive;
    engine::Ref<engine::Text> countDownReviveText;
    engine::Ref<engine::Button> btnReviveGem;
    ItemWithQuantity reward;
    engine::Ref<engine::SceneObject> blockTouch;
    engine::Ref<::RewardPanel> rewardsNormalPopup;
    engine::Ref<::RewardPanel> rewards;
    std::vector<engine::Ref<BossInfoSaveVariable>> bossInfoSaveVariable;
    engine::Ref<engine::Text> damageText;
    engine::Ref<engine::Text> totalDamageText;
    // Buttons bound to Revive, Continue, Claim and ClaimX2 (btnReviveGem to ReviveGem) when the
    // popup is created.
    engine::Ref<engine::Button> btnReviveVideo;
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> claimX2Button;

    // ---- Run time ----
    float factorReward = 1;
    float countDownRevive = 0;
    int cacheCountDown = 0;
    std::vector<std::shared_ptr<ItemWithQuantity>> rewardsNormal;
    bool isRevive = false;
    bool stopCount = false;

    void ShowRevive();
    void ShowFail();
    void ReviveGem();
    void Revive();
    void Continue();
    void Claim();
    void ClaimX2();

    // The revive offer is on screen.
    bool OfferOpen() const { return offerOpen_; }
    bool ResultShown() const { return resultShown_; }
    bool Claimed() const { return claimed_; }
    // The victory took over: the offer closes without charge, nothing more.
    void CloseOffer();

    // Base line of a normal fail: ((150 + r) / waves) x wave, 0 without waves.
    static int FailBase(int random, int waves, int wave);
    static int FailExp(int wave);

    void OnBusEvent(const FailedEvent& e) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<PopupFail>& f);

private:
    void Revived(bool byVideo);
    void ClaimStep();

    bool offerOpen_ = false;
    bool resultShown_ = false;
    bool claimed_ = false;
    BattleMode mode_ = BattleMode::Normal;
    std::shared_ptr<ItemWithQuantity> baseLine_;
};

}  // namespace Trovek
