#pragma once
// A status effect (damage included): a controller that starts when it is applied to a
// fighter, may tick while it lasts and stops when its time is up. Prototypes live in effect
// items and configured effect instances; casts use a clone, or the prototype itself for kinds
// that do not clone. Controllers are held by shared pointer.
#include <memory>

#include "combat/nodes/GameActionList.h"
#include "engine/data/Fields.h"

class Character;
class CombatNode;
class CombatRoot;
class EffectItem;

class IBaseEffectController : public std::enable_shared_from_this<IBaseEffectController> {
public:
    virtual ~IBaseEffectController() = default;

    virtual const GameActionList& GameActions() const = 0;
    virtual void GameActions(GameActionList value) = 0;
    // The merge channel: a second cast of the same item on the same channel merges.
    virtual int Chanel() const = 0;
    virtual EffectItem* DataEffect() const = 0;
    virtual void DataEffect(EffectItem* value) = 0;
    virtual Character* AffectedCharacter() const = 0;
    virtual void AffectedCharacter(Character* value) = 0;
    virtual Character* CharacterCause() const = 0;
    virtual void CharacterCause(Character* value) = 0;
    virtual CombatRoot* CombatRootCause() const = 0;
    virtual void CombatRootCause(CombatRoot* value) = 0;
    virtual CombatNode* CombatNodeCause() const = 0;
    virtual void CombatNodeCause(CombatNode* value) = 0;
    // The node of the wrapper the effect runs on.
    virtual CombatNode* CombatNodeParent() const = 0;
    virtual void CombatNodeParent(CombatNode* value) = 0;
    // The prototype this controller was made from or stands for; null once it is gone.
    virtual IBaseEffectController* ParentPrototypeController() const = 0;
    virtual void ParentPrototypeController(IBaseEffectController* value) = 0;
    virtual int Level() const = 0;
    virtual void Level(int value) = 0;
    virtual void InitData(Character* affected, CombatNode* node, EffectItem* effectItem) = 0;
    virtual void OnStart() = 0;
    virtual void OnStop() = 0;
    virtual void OnUpdate() = 0;
    // No time left.
    virtual bool EndEffect() = 0;
    virtual bool HaveToClone() = 0;
    virtual std::shared_ptr<IBaseEffectController> Clone() = 0;
    // The same item arrived again on the same channel while this one runs.
    virtual void MergeNewEffect(IBaseEffectController* newEffect) = 0;
    // Seconds the effect lasts, on the causes' stats.
    virtual float DurationEffect() = 0;
    virtual bool IsRangeEffect() const = 0;
    // Spread radius on the cast root's stats.
    virtual float RangeEffect() = 0;

    static void describe(engine::FieldList<IBaseEffectController>&) {}
};
