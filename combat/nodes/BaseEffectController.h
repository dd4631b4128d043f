#pragma once
// The common body of every status-effect kind. A kind T derives from BaseEffectController<T>,
// overrides what it needs and calls the base first.
//
// Start: tint (kept while the effect runs when the kind clones, flashed for 0.1 s otherwise),
// the text, the duration, the item's visual from the pool "Effect" and the actions. Every
// frame the time left goes down by the scaled frame time; the effect ends at 0 or less, so a
// duration of 0 ends in the same application. Stop: the tint is removed and the visual goes
// back to its pool. A merge restarts the time from the new causes and moves the wrapper to
// the new cause node.
//
// Kinds that do not clone serve every cast from one prototype. That is only sound while they
// end at once, so such a kind with a duration above 0 is cloned by the caster all the same.
#include <memory>
#include <string>
#include <vector>

#include "combat/fighter/FillColorInfo.h"
#include "combat/nodes/IBaseEffectController.h"
#include "data/stats/RPGValue.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/SceneObject.h"

class AnimationText;
class EffectController;
class IStatContainer;

// What every kind shares; not used on its own.
class EffectControllerCommon : public IBaseEffectController {
public:
    int chanel = 0;
    bool isRangeEffect = false;
    RPGValue rangeEffect{0.0};
    RPGValue durationEffect{0.0};
    // Seconds left.
    float CurrentTimeEffect = 0;
    GameActionList _gameActions;
    engine::Ref<EffectItem> _dataEffect;
    engine::Ref<Character> _affectedCharacter;
    engine::Ref<Character> _characterCause;
    engine::Ref<CombatRoot> _combatRootCause;
    engine::Ref<CombatNode> _combatNodeCause;
    engine::Ref<CombatNode> _combatNodeParent;
    std::weak_ptr<IBaseEffectController> _parentPrototype;
    // Set at each cast; no kind reads it.
    int _level = 0;
    engine::Ref<EffectController> ParentEffectController;
    // The visual on the fighter and its pool.
    engine::Ref<engine::SceneObject> cacheEffect;
    engine::Ref<engine::SpawnPool> cachePool;
    std::shared_ptr<FillColorInfo> colorFill;
    // The floating text this controller showed last.
    engine::Ref<engine::SceneObject> _text;
    engine::Ref<engine::FeedbackPlayer> _playerEffect;
    // InitText shows nothing while set.
    bool disableText = false;

    const GameActionList& GameActions() const override { return _gameActions; }
    void GameActions(GameActionList value) override { _gameActions = std::move(value); }
    int Chanel() const override { return chanel; }
    EffectItem* DataEffect() const override { return _dataEffect.get(); }
    void DataEffect(EffectItem* value) override;
    Character* AffectedCharacter() const override { return _affectedCharacter.get(); }
    void AffectedCharacter(Character* value) override;
    Character* CharacterCause() const override { return _characterCause.get(); }
    void CharacterCause(Character* value) override;
    CombatRoot* CombatRootCause() const override { return _combatRootCause.get(); }
    void CombatRootCause(CombatRoot* value) override;
    CombatNode* CombatNodeCause() const override { return _combatNodeCause.get(); }
    void CombatNodeCause(CombatNode* value) override;
    CombatNode* CombatNodeParent() const override { return _combatNodeParent.get(); }
    // Also finds the wrapper on the node.
    void CombatNodeParent(CombatNode* value) override;
    IBaseEffectController* ParentPrototypeController() const override { return _parentPrototype.lock().get(); }
    void ParentPrototypeController(IBaseEffectController* value) override;
    int Level() const override { return _level; }
    void Level(int value) override { _level = value; }

    void InitData(Character* affected, CombatNode* node, EffectItem* effectItem) override;
    // Shows the start text; null when nothing was shown.
    virtual AnimationText* InitText(bool isCrit);
    void OnStart() override;
    void OnStop() override;
    void OnUpdate() override;
    bool EndEffect() override { return CurrentTimeEffect <= 0; }
    bool HaveToClone() override { return true; }
    void MergeNewEffect(IBaseEffectController* newEffect) override;
    // On the cast root's stats, else the character cause's; 0 without either.
    float DurationEffect() override;
    bool IsRangeEffect() const override { return isRangeEffect; }
    // On the cast root's stats, else the character cause's; 0 without either.
    float RangeEffect() override;

    // The stat container effects of this cast evaluate on: the cast root's when it has one,
    // else the character cause's; null without either.
    IStatContainer* CauseStats() const;
    // The scene object of the cause node; null without one.
    engine::SceneObject* CauseObject() const;
    // Writes the amount on the text shown last.
    void SetTextValue(const std::string& value);

    // Forgets the text template override of every kind (between battles and tests).
    static void ResetTextTemplateOverrides();

    static void describe(engine::FieldList<EffectControllerCommon>& f);

protected:
    // The kind's own override, when set.
    virtual const engine::ObjectTemplate* KindTextTemplate() const = 0;
    // Copies the base settings into a fresh clone.
    void CopyBaseTo(EffectControllerCommon& clone);
    static void RegisterOverride(engine::Ref<engine::ObjectTemplate>* slot);
    // The template of this application only (a critical hit's, the hero's damage text).
    const engine::ObjectTemplate* textTemplateThisTime_ = nullptr;
};

template <class T>
class BaseEffectController : public EffectControllerCommon {
public:
    // When set, every text of kind T uses it instead of the item's template.
    inline static engine::Ref<engine::ObjectTemplate> TextTemplateOverride;

    BaseEffectController() {
        static const bool registered = (RegisterOverride(&TextTemplateOverride), true);
        (void)registered;
    }

    std::shared_ptr<IBaseEffectController> Clone() override {
        auto clone = std::make_shared<T>();
        CopyBaseTo(*clone);
        static_cast<T*>(this)->CopySettingsTo(*clone);
        return clone;
    }

    // Kinds with settings of their own hide this.
    void CopySettingsTo(T&) const {}

protected:
    const engine::ObjectTemplate* KindTextTemplate() const override { return TextTemplateOverride.get(); }
};
