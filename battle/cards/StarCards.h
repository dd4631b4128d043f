#pragma once
// Card controllers and the effect that give battle stars.
//
// Trovek::BonusStar: `star` stars once, 100 ms of real time after it starts.
// BonusStarEveryWave: the same, then `star` stars at once at every wave end.
// The delayed bonus belongs to the battle: it is dropped when the battle controller is gone
// by then, and still paid when only the card's controller has ended.
// AddStarEffect: a status effect; each application adds starAdd (on the cause's weapon stats,
// truncated) to the battle stars. One instance serves every application.

#include <string>

#include "battle/EndWaveEvent.h"
#include "combat/nodes/BaseEffectController.h"
#include "data/inventory/BaseUseItemController.h"
#include "engine/core/EventBus.h"

namespace Trovek {

// The 100 ms real-time wait, then GameBattleManager::BonusStar(star) while the battle lasts.
void DelayedBonusStar(int star);

class BonusStar : public BaseUseItemController<BonusStar> {
public:
    int star = 0;
    void OnStart() override { DelayedBonusStar(star); }
    std::string ToString() const override { return std::to_string(star); }
    static void describe(engine::FieldList<BonusStar>& f);
};

}  // namespace Trovek

class BonusStarEveryWave : public BaseUseItemController<BonusStarEveryWave>,
                           public engine::IBusListener<Trovek::EndWaveEvent> {
public:
    int star = 0;
    void OnStart() override;
    void OnDestroy() override;
    void OnBusEvent(const Trovek::EndWaveEvent& e) override;
    std::string ToString() const override { return std::to_string(star); }
    std::string Description() const override;
    static void describe(engine::FieldList<BonusStarEveryWave>& f);
};

class AddStarEffect : public BaseEffectController<AddStarEffect> {
public:
    RPGValue starAdd;
    bool HaveToClone() override { return false; }
    void OnStart() override;
    static void describe(engine::FieldList<AddStarEffect>& f);
};
