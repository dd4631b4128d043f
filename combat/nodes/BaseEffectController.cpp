/*
 * Runs the shared life of a status effect on one fighter. The setters record the target and the
 * causes, OnStart shows the tint, text, visual and actions, OnUpdate counts the time down, and
 * OnStop takes off the tint and gives the visual back. Duration and range are evaluated on the
 * stats CauseStats finds, so the causes have to be set before OnStart. Spawned objects are held by
 * reference between start and stop, and a merge replaces the causes and the time without starting
 * again.
 */
#include "combat/nodes/BaseEffectController.h"

#include <typeinfo>
#include <vector>

#include "combat/fighter/AnimationText.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/EffectController.h"
#include "combat/nodes/EffectItem.h"
#include "combat/nodes/RPGUltis.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "framework/PoolExtension.h"

using RPG::Scripts::Core::RPGUltis;

namespace {
// The list is created on the first call, so a slot can be registered at any moment, even during
// static initialisation.
std::vector<engine::Ref<engine::ObjectTemplate>*>& OverrideSlots() {
    static std::vector<engine::Ref<engine::ObjectTemplate>*> slots;
    return slots;
}
}  // namespace

// Reached once per kind, from the constructor's local static, so a slot enters the list with the
// first controller of its kind.
void EffectControllerCommon::RegisterOverride(engine::Ref<engine::ObjectTemplate>* slot) {
    OverrideSlots().push_back(slot);
}

void EffectControllerCommon::ResetTextTemplateOverrides() {
    for (auto* slot : OverrideSlots()) *slot = nullptr;
}

void EffectControllerCommon::DataEffect(EffectItem* value) { _dataEffect = value; }
void EffectControllerCommon::AffectedCharacter(Character* value) { _affectedCharacter = value; }
void EffectControllerCommon::CharacterCause(Character* value) { _characterCause = value; }
void EffectControllerCommon::CombatRootCause(CombatRoot* value) { _combatRootCause = value; }
void EffectControllerCommon::CombatNodeCause(CombatNode* value) { _combatNodeCause = value; }

// Null clears the node but leaves ParentEffectController as it was. The wrapper is looked up here
// once so that later readers need no search.
void EffectControllerCommon::CombatNodeParent(CombatNode* value) {
    _combatNodeParent = value;
    if (!value) return;
    // At every hit: no cast per component.
    ParentEffectController = value->sceneObject().exactComponent<EffectController>();
}

// Held weakly, so a clone does not keep its prototype alive; the getter gives null once the
// prototype is gone.
void EffectControllerCommon::ParentPrototypeController(IBaseEffectController* value) {
    _parentPrototype = value ? value->weak_from_this() : std::weak_ptr<IBaseEffectController>();
}

// The root comes from the node, so a null node clears the root too. CharacterCause and
// CombatNodeParent are not touched and have to be set separately.
void EffectControllerCommon::InitData(Character* affected, CombatNode* node, EffectItem* effectItem) {
    AffectedCharacter(affected);
    DataEffect(effectItem);
    CombatNodeCause(node);
    CombatRootCause(node ? node->CombatRoot() : nullptr);
}

IStatContainer* EffectControllerCommon::CauseStats() const {
    if (CombatRoot* root = CombatRootCause())
        if (StatHolder* stats = root->StatHolder()) return stats;
    if (Character* cause = CharacterCause()) return cause->StatHolder();
    return nullptr;
}

engine::SceneObject* EffectControllerCommon::CauseObject() const {
    CombatNode* node = CombatNodeCause();
    return node ? &node->sceneObject() : nullptr;
}

// Evaluated anew at each call. A running effect counts down the figure stored at start or merge,
// so later stat changes do not move its end.
float EffectControllerCommon::DurationEffect() {
    IStatContainer* stats = CauseStats();
    if (!stats) return static_cast<float>(durationEffect.GetValue());
    return static_cast<float>(durationEffect.GetValue(stats));
}

float EffectControllerCommon::RangeEffect() {
    IStatContainer* stats = CauseStats();
    if (!stats) return static_cast<float>(rangeEffect.GetValue());
    return static_cast<float>(rangeEffect.GetValue(stats));
}

// The template is picked in order: the kind's override, the one for this application, then the
// item's. The last text is forgotten first, so after an early return SetTextValue writes nothing
// instead of changing an older text.
AnimationText* EffectControllerCommon::InitText(bool isCrit) {
    _text = nullptr;
    if (disableText) return nullptr;
    Character* affected = AffectedCharacter();
    EffectItem* item = DataEffect();
    if (!affected || !item) return nullptr;
    const engine::ObjectTemplate* textTemplate = KindTextTemplate();
    if (!textTemplate) textTemplate = textTemplateThisTime_;
    if (!textTemplate) textTemplate = item->textTemplate.get();
    // Without a template there is nothing to show.
    if (!textTemplate) return nullptr;
    AnimationText* text = affected->ShowText(textTemplate, isCrit);
    if (!text) return nullptr;
    _text = &text->sceneObject();
    const engine::Color& c = item->colorText;
    const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
    // White in the item means no colour of its own, and the template's colour is used. The squared
    // distance allows for rounding: (1, 1, 1, 1) gives 0 and counts as white, while (1, 1, 0.5, 1)
    // gives 0.25 and is used as it is.
    const bool white = dr * dr + dg * dg + db * db + da * da < 1e-10f;
    if (auto* mesh = text->text.get()) mesh->color = white ? text->TemplateColor() : c;
    return text;
}

void EffectControllerCommon::SetTextValue(const std::string& value) {
    engine::SceneObject* object = _text.get();
    if (!object) return;
    if (auto* text = object->getComponent<AnimationText>())
        if (auto* mesh = text->text.get()) mesh->text(value);
}

void EffectControllerCommon::OnStart() {
    _text = nullptr;
    Character* affected = AffectedCharacter();
    EffectItem* item = DataEffect();
    // Even with nothing to show, the time is set, so EndEffect works from a proper duration and
    // not from a value left by an earlier run.
    if (!affected || !item) {
        CurrentTimeEffect = DurationEffect();
        return;
    }
    if (item->isFillColor) {
        // A new object for each start, kept in the member because OnStop has to pass the same
        // pointer to RemoveFillColor.
        colorFill = std::make_shared<FillColorInfo>(item->colorFill);
        if (HaveToClone()) affected->AppendFillColor(colorFill);
        else affected->FlashColor(colorFill, 0.1f);
    }
    if (item->showText && affected->IsVisibleOnView) InitText(false);
    CurrentTimeEffect = DurationEffect();
    if (const engine::ObjectTemplate* model = item->Model()) {
        engine::Ref<engine::SpawnPool> pool;
        if (engine::SceneObject* visual =
                PoolExtension::SpawnFromPool(model, RPGUltis::Constant::POOL_EFFECT, pool, 10, &affected->transform())) {
            cacheEffect = visual;
            cachePool = pool;
            // A pooled visual can still carry the offset of its last use; zero puts it on the
            // fighter's own origin.
            visual->transform().localPosition(engine::Vector3::zero());
            if (auto* particles = visual->getComponent<engine::ParticleSystem>()) {
                // Particles left from the previous use are cleared before playing, or they would
                // show up on the new target.
                particles->clear(true);
                particles->play(true);
            }
        }
    }
    CombatNode* parent = CombatNodeParent();
    // Only a step reads the place: a kept player without any (an effect with no actions, most
    // hits) would have the wrapper's world matrix worked out for nothing.
    engine::FeedbackPlayer* player = _playerEffect.get();
    const engine::Vector3 at = player && player->feedbacks().empty() ? engine::Vector3::zero()
                               : parent                               ? parent->transform().position()
                                                                      : affected->transform().position();
    // The returned player is kept and passed in again at the next start, so it can be reused.
    _playerEffect = RPGUltis::PlayGameAction(player, parent, _gameActions, affected, at);
}

void EffectControllerCommon::OnStop() {
    Character* affected = AffectedCharacter();
    EffectItem* item = DataEffect();
    // The test mirrors the branch in OnStart that appended the tint; a flashed tint is not removed
    // here.
    if (affected && item && item->isFillColor && HaveToClone() && colorFill) affected->RemoveFillColor(colorFill);
    if (engine::SceneObject* visual = cacheEffect.get()) {
        if (auto* particles = visual->getComponent<engine::ParticleSystem>()) particles->stop(true);
        if (engine::SpawnPool* pool = cachePool.get()) {
            // The visual leaves the fighter's hierarchy before it is despawned, so it is not
            // destroyed together with the fighter while the pool holds it.
            visual->transform().setParent(&pool->transform());
            pool->despawn(*visual);
        }
    }
    // Cleared so that a second OnStop does not despawn the same visual twice.
    cacheEffect = nullptr;
}

void EffectControllerCommon::OnUpdate() { CurrentTimeEffect -= engine::Time::deltaTime(); }

// The new duration replaces the time left and is not added to it: 1.2 s left merged with a 5 s
// effect gives 5 s, and 5 s left merged with a 2 s one gives 2 s. The target, item, tint and
// visual stay those of the running effect.
void EffectControllerCommon::MergeNewEffect(IBaseEffectController* newEffect) {
    if (!newEffect) return;
    CurrentTimeEffect = newEffect->DurationEffect();
    CharacterCause(newEffect->CharacterCause());
    CombatNodeCause(newEffect->CombatNodeCause());
    CombatNode* parent = CombatNodeParent();
    CombatNode* cause = newEffect->CombatNodeCause();
    if (parent && cause) parent->transform().position(cause->transform().position());
    CombatRootCause(newEffect->CombatRootCause());
}

// Passes on settings and causes only. The affected fighter and the running state, such as time
// left, text, visual and tint, stay at the fresh clone's defaults.
void EffectControllerCommon::CopyBaseTo(EffectControllerCommon& clone) {
    clone.ParentPrototypeController(this);
    clone.durationEffect = RPGValue::Copy(durationEffect);
    clone.chanel = chanel;
    clone.CharacterCause(CharacterCause());
    clone.CombatNodeCause(CombatNodeCause());
    clone.CombatNodeParent(CombatNodeParent());
    clone.CombatRootCause(CombatRootCause());
    clone.DataEffect(DataEffect());
    clone.isRangeEffect = isRangeEffect;
    clone.rangeEffect = RPGValue::Copy(rangeEffect);
}

void EffectControllerCommon::describe(engine::FieldList<EffectControllerCommon>& f) {
    f.base<IBaseEffectController>();
    f.field("chanel", &EffectControllerCommon::chanel);
    f.field("isRangeEffect", &EffectControllerCommon::isRangeEffect);
    f.field("rangeEffect", &EffectControllerCommon::rangeEffect);
    f.field("durationEffect", &EffectControllerCommon::durationEffect);
}

ENGINE_KIND(IBaseEffectController);
ENGINE_KIND(EffectControllerCommon);
