#pragma once
// Card controllers that put a stat modifier on the hero and/or every enemy for a number of
// wave ends. The generic form reads its booster and targets through virtual operations (both
// targets off by default); Trovek::ModifyStat keeps them as fields (the hero by default).
//
// Start: currentRound = round; each target gets a modifier made from the booster (source: the
// controller) and a death handler that takes it off again; enemies announced later get it
// too. Every wave end counts a round; at 0 one unit of the card leaves the inventory (which
// ends the controller) unless `forever` is set. End: the modifiers come off the hero and off
// every live enemy, while the battle controller still exists.

#include <memory>
#include <string>

#include "battle/AddMoreCharacterEvent.h"
#include "battle/EndWaveEvent.h"
#include "data/inventory/BaseUseItemController.h"
#include "data/stats/StatModiferConfig.h"
#include "engine/core/EventBus.h"

class Character;

namespace Trovek {

// Shared behaviour of both forms (not a kind).
class ModifyStatCore : public engine::IBusListener<AddMoreCharacterEvent>, public engine::IBusListener<EndWaveEvent> {
public:
    ~ModifyStatCore() override = default;
    int currentRound = 0;

    virtual bool targetSelf() const = 0;
    virtual bool targetEnemy() const = 0;
    virtual StatModiferConfig booster() const = 0;

    void OnBusEvent(const AddMoreCharacterEvent& e) override;
    void OnBusEvent(const EndWaveEvent& e) override;

protected:
    virtual IBaseUseItemController& self() = 0;
    virtual int Round() const = 0;
    virtual bool Forever() const = 0;
    void StartModify();
    void EndModify();
    void Apply(Character& character);
    void OnDeath(Character* character);
    // The text of the card: the booster's value made positive, x100 unless Flat.
    std::string BoosterText() const;
};

namespace Generic {

template <class T>
class ModifyStat : public BaseUseItemController<T>, public ModifyStatCore {
public:
    bool targetSelf() const override { return false; }
    bool targetEnemy() const override { return false; }
    StatModiferConfig booster() const override { return StatModiferConfig{}; }

    bool isComplete() const override { return currentRound <= 0 && !Forever(); }
    void OnStart() override { StartModify(); }
    void OnDestroy() override { EndModify(); }
    std::string ToString() const override { return BoosterText(); }

    static void describe(engine::FieldList<ModifyStat>& f) { f.template base<BaseUseItemController<T>>(); }

protected:
    IBaseUseItemController& self() override { return *this; }
    int Round() const override { return 1; }
    bool Forever() const override { return false; }
};

}  // namespace Generic

class ModifyStat : public Generic::ModifyStat<ModifyStat> {
public:
    StatModiferConfig booster_;
    bool forever = false;
    int round = 1;
    bool targetSelf_ = true;
    bool targetEnemy_ = false;

    bool targetSelf() const override { return targetSelf_; }
    bool targetEnemy() const override { return targetEnemy_; }
    StatModiferConfig booster() const override { return booster_; }

    static void describe(engine::FieldList<ModifyStat>& f);

protected:
    int Round() const override { return round; }
    bool Forever() const override { return forever; }
};

}  // namespace Trovek

// Every enemy gets a PercentAdd modifier of `percent` (as stored) on "MoveSpeed"; the card
// shows its absolute value, the description the signed one.
class DecreaseEnemySpeed : public Trovek::Generic::ModifyStat<DecreaseEnemySpeed> {
public:
    float percent = 0;
    bool targetEnemy() const override { return true; }
    StatModiferConfig booster() const override;
    std::string Description() const override;
    static void describe(engine::FieldList<DecreaseEnemySpeed>& f);
};

// The same on "Attack".
class DecreaseEnemyDamage : public Trovek::Generic::ModifyStat<DecreaseEnemyDamage> {
public:
    float percent = 0;
    bool targetEnemy() const override { return true; }
    StatModiferConfig booster() const override;
    std::string Description() const override;
    static void describe(engine::FieldList<DecreaseEnemyDamage>& f);
};
