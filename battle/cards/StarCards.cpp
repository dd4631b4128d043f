/*
 * Pays battle stars from cards and from a status effect. The two cards share DelayedBonusStar for
 * their first payment, and the per-wave card then pays directly through the battle on each
 * EndWaveEvent. The effect goes past the battle controller and changes the star count in the
 * global variables.
 */
#include "battle/cards/StarCards.h"

#include <chrono>
#include <cmath>

#include "battle/GameBattleManager.h"
#include "data/GlobalVariables.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"

namespace Trovek {

void DelayedBonusStar(int star) {
    engine::Ref<GameBattleManager> battle = GameBattleManager::Instance().get();
    if (!battle) return;
    // Only the battle handle and the number are captured, nothing of the card, so a card that ends
    // within the wait has nothing to cancel.
    engine::World::current().afterWallClock(std::chrono::milliseconds(100), [battle, star] {
        if (GameBattleManager* b = battle.get()) b->BonusStar(star);
    });
}

void BonusStar::describe(engine::FieldList<BonusStar>& f) {
    f.base<BaseUseItemController<BonusStar>>();
    f.field("star", &BonusStar::star);
}

}  // namespace Trovek

// With star 2, a card that lives through three wave ends gives 2 + 3 * 2 = 8 stars.
void BonusStarEveryWave::OnStart() {
    Trovek::DelayedBonusStar(star);
    engine::EventBus::Subscribe<Trovek::EndWaveEvent>(this);
}

void BonusStarEveryWave::OnDestroy() { engine::EventBus::Unsubscribe<Trovek::EndWaveEvent>(this); }

void BonusStarEveryWave::OnBusEvent(const Trovek::EndWaveEvent&) {
    if (Trovek::GameBattleManager* battle = Trovek::GameBattleManager::Instance().get()) battle->BonusStar(star);
}

std::string BonusStarEveryWave::Description() const { return engine::format("Bonus {0} stars each wave", star); }

void BonusStarEveryWave::describe(engine::FieldList<BonusStarEveryWave>& f) {
    f.base<BaseUseItemController<BonusStarEveryWave>>();
    f.field("star", &BonusStarEveryWave::star);
}

void AddStarEffect::OnStart() {
    EffectControllerCommon::OnStart();
    // Truncation goes toward zero: 2.9 adds 2 stars.
    const int n = static_cast<int>(std::trunc(starAdd.GetValue(CauseStats())));
    if (GlobalVariables* hub = GlobalVariables::Instance().get()) hub->Star(hub->Star() + n);
}

void AddStarEffect::describe(engine::FieldList<AddStarEffect>& f) {
    f.base<EffectControllerCommon>();
    f.field("starAdd", &AddStarEffect::starAdd);
}

ENGINE_KIND(Trovek::BonusStar);
ENGINE_KIND(BonusStarEveryWave);
ENGINE_KIND(AddStarEffect);
