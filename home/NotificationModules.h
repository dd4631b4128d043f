#pragma once
// The red-dot modules. Each says whether something can be done behind its button:
//
//   UpgradeTalent          the coins cached (on enable and on every inventory event) pay the
//                          talent upgrade at the record's talent level
//   CheckFreeCoin/Gem      the free item's claims left (its shared variable) > 0
//   CheckRecon             HUNT unlocked, the saved "FirstHunt" is 0 and at least one whole
//                          hour (game clock) has passed since the saved "LastTimeClaim"
//   CheckDailyReward       the seven-day `timeClaim` is not today (never claimed counts as
//                          not today)
//   CheckDailyRewardLong   the long track's `timeClaim` is not today and `currentDailyReward`
//                          is a milestone day (2, 5, 8, ...)
//   CheckUpgradeEquipment  some slot category has an equipped item and every price row of
//                          its upgrade at the category level is held
//   CheckFuseEquipment     three stacks of one equipment item at one rank and sub-rank
//   CheckBossDuelReward    the duel save has damage and a week other than this one
//   CheckOpenTreasure, CheckUpgradeHero, CheckAscendHero: never
//
// The daily and weekly modules recompute on enable, on a change of their variables and when
// the game clock's day differs from the day of their last check, so a dot lights at midnight.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BossInfoSaveVariable.h"
#include "data/inventory/BehaviorInventoryEvent.h"
#include "engine/core/DateTime.h"
#include "engine/core/EventBus.h"
#include "engine/core/Signal.h"
#include "engine/state/SharedVariable.h"
#include "home/BaseNotificationModule.h"

// The day of the year of the game clock at the last check.
class DayWatch {
public:
    // True (and remembers the day) when today differs from the last check.
    bool NewDay();

private:
    int day_ = -1;
};

// Modules live in a configuration asset, which outlives the world's event bus: they stop
// listening in OnDisable (the controller's disabling), never in a destructor.
class UpgradeTalent : public BaseNotificationModule, public engine::IBusListener<BehaviorInventoryEvent> {
public:
    void OnEnable() override;
    void OnDisable() override;
    bool IsNotification() override;
    void OnBusEvent(const BehaviorInventoryEvent& e) override;

private:
    int coin_ = 0;
};

class CheckFreeCoin : public BaseNotificationModule {
public:
    engine::Ref<engine::SharedVariable<int>> freeCoin;
    bool IsNotification() override;
    static void describe(engine::FieldList<CheckFreeCoin>& f);
};

class CheckFreeGem : public BaseNotificationModule {
public:
    engine::Ref<engine::SharedVariable<int>> freeGem;
    bool IsNotification() override;
    static void describe(engine::FieldList<CheckFreeGem>& f);
};

class CheckRecon : public BaseNotificationModule {
public:
    static constexpr const char* FirstHuntKey = "FirstHunt";
    static constexpr const char* LastTimeClaimKey = "LastTimeClaim";
    bool IsNotification() override;
};

// A module recomputed on enable, on a change of its watched variables and on a new day.
class CachedNotificationModule : public BaseNotificationModule {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool IsNotification() override { return notify_; }

protected:
    virtual bool Compute() = 0;
    // Listens (with Listen) to the variables the result depends on.
    virtual void Watch() = 0;
    void Recompute() { notify_ = Compute(); }

    template <class V>
    void Listen(const engine::Ref<V>& variable) {
        V* v = variable.get();
        if (!v) return;
        const engine::Connection c = v->changed.add([this] { Recompute(); });
        unlisten_.push_back([variable, c] {
            if (V* alive = variable.get()) alive->changed.remove(c);
        });
    }

private:
    void Unlisten();

    bool notify_ = false;
    DayWatch day_;
    std::vector<std::function<void()>> unlisten_;
};

class CheckDailyReward : public CachedNotificationModule {
public:
    engine::Ref<engine::SharedVariable<engine::DateTime>> timeClaim;
    static void describe(engine::FieldList<CheckDailyReward>& f);

protected:
    bool Compute() override;
    void Watch() override;
};

class CheckDailyRewardLong : public CachedNotificationModule {
public:
    engine::Ref<engine::SharedVariable<engine::DateTime>> timeClaim;
    engine::Ref<engine::SharedVariable<int>> currentDailyReward;
    // 2, 5, 8, ...
    static bool IsMilestone(int day) { return day >= 2 && (day - 2) % 3 == 0; }
    static void describe(engine::FieldList<CheckDailyRewardLong>& f);

protected:
    bool Compute() override;
    void Watch() override;
};

class CheckBossDuelReward : public CachedNotificationModule {
public:
    engine::Ref<Trovek::BossInfoSaveVariable> bossSave;
    static void describe(engine::FieldList<CheckBossDuelReward>& f);

protected:
    bool Compute() override;
    void Watch() override;
};

// Recomputed on enable and on every inventory event of the saved main inventory.
class MainInventoryNotificationModule : public BaseNotificationModule,
                                        public engine::IBusListener<BehaviorInventoryEvent> {
public:
    void OnEnable() override;
    void OnDisable() override;
    bool IsNotification() override { return notify_; }
    void OnBusEvent(const BehaviorInventoryEvent& e) override;

protected:
    virtual bool Compute() = 0;

private:
    bool notify_ = false;
};

class CheckUpgradeEquipment : public MainInventoryNotificationModule {
protected:
    bool Compute() override;
};

class CheckFuseEquipment : public MainInventoryNotificationModule {
protected:
    bool Compute() override;
};

class CheckOpenTreasure : public BaseNotificationModule {
public:
    bool IsNotification() override { return false; }
};

class CheckUpgradeHero : public BaseNotificationModule {
public:
    bool IsNotification() override { return false; }
};

class CheckAscendHero : public BaseNotificationModule {
public:
    bool IsNotification() override { return false; }
};
