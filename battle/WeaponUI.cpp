/*
 * Runs one weapon piece: it takes on a configuration, draws it, passes drags and clicks to the
 * weapon handler and upgrades in place. AssignReference has to come before any input, because it
 * fetches the handler without which drags and clicks do nothing. The piece keeps its own state,
 * attached cells and inventory entry, while the handler keeps the board's links and the lists of
 * pieces by ID. DetachSlot and OnWeaponAttach therefore change the piece's side only, and the
 * handler calls them as part of a full detach or placement.
 */
#include "battle/WeaponUI.h"

#include "battle/InteractableObjectManager.h"
#include "battle/WeaponUIHandler.h"
#include "data/inventory/SlotInventory.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Sabrel::UI::Battle {

namespace {

void show(engine::Image* image, engine::Sprite* sprite, float threshold) {
    if (!image) return;
    // The sprite goes in before the native size is taken from it. A null sprite is passed on too,
    // so a reused piece does not keep its former picture.
    image->sprite(sprite);
    image->setNativeSize();
    image->alphaHitTestMinimumThreshold = threshold;
}

}  // namespace

engine::RectTransform* WeaponUI::RectTransform() const { return sceneObject().getComponent<engine::RectTransform>(); }

void WeaponUI::AssignReference(Trovek::InteractableObjectManager* manager) {
    InteractableObject::AssignReference(manager);
    // A null manager clears the handler as well, which turns drags and clicks into no-ops.
    _weaponUIHandler = manager ? manager->GetWeaponUIHandler() : nullptr;
}

void WeaponUI::Init() {
    InteractableObject::Init();
    if (!_audioSource) _audioSource = sceneObject().getComponent<engine::AudioSource>();
}

void WeaponUI::ConfigureWeapon(InteractableObjectConfig* config, InteractableObjectType type,
                               Trovek::RequireRewardVideo require) {
    _canInteract = true;
    // A configuration of another class leaves this null, and the piece is then drawn without
    // sprites.
    _weaponConfig = dynamic_cast<WeaponConfig*>(config);
    _type = type;
    _requireRewardVideo = require;
    resetCells(config);
    // A piece from the pool may still show its label or have a hide pending. A caller that wants
    // the label must show it after this call.
    HideTextLucky();
    UpdateVisual();
}

void WeaponUI::UpdateVisual() {
    const WeaponConfig* config = _weaponConfig.get();
    engine::Sprite* icon = config ? config->Icon() : nullptr;
    engine::Sprite* background = config ? config->VisualBackgroundAdsProp() : nullptr;
    show(_icon.get(), icon, 0.2f);
    show(_iconRarity.get(), icon, 0.2f);
    show(_iconBackgroudAds.get(), background, 0.2f);
    show(_iconBubble.get(), background, 0.01f);
    // The background sprite is set either way and only its object is switched, so lifting the
    // video requirement later needs no redraw.
    if (_iconBackgroudAds) _iconBackgroudAds->sceneObject().setActive(NeedRewardAds());
    // The piece's own rectangle is its background's size: the merge overlap uses it.
    if (engine::RectTransform* rect = RectTransform(); rect && background) rect->sizeDelta(background->nativeSize());
}

void WeaponUI::ShowTextLucky() {
    if (!textLucky) return;
    textLucky->sceneObject().setActive(true);
    textLucky->ShowText(LuckyText);
}

void WeaponUI::DelayHideTextLucky() {
    // HideTextLucky cancels the timer by this name, so the two strings must stay equal.
    invoke("DisappearingTextLucky", 0.5f, [this] { DisappearingTextLucky(); });
}

void WeaponUI::DisappearingTextLucky() {
    // Every pickup starts the timer, even for a piece without the label, so an inactive label is
    // skipped.
    if (textLucky && textLucky->sceneObject().activeSelf()) textLucky->StartDisappearingText();
}

void WeaponUI::HideTextLucky() {
    cancelInvoke("DisappearingTextLucky");
    if (textLucky) textLucky->sceneObject().setActive(false);
}

void WeaponUI::OnBeginDrag(const engine::Vector3& point) {
    if (!_canInteract || !_weaponUIHandler) return;
    // The handler finds the links to free through the attached cells, so it must run before
    // DetachSlot overwrites them with -1.
    _weaponUIHandler->OnWeaponPickup(*this);
    beginFollow(point);
    DetachSlot();
    // The handler has already dropped the entry of a piece it found through its links; this covers
    // a piece that still holds one.
    if (SlotInventory) _weaponUIHandler->Unequip(*this, false);
    // DetachSlot has just set the Pool state, so the held state can only be set after it.
    _state = Trovek::InteractableObjectState::Take;
    DelayHideTextLucky();
}

void WeaponUI::OnDrag(const engine::Vector3& point) {
    if (!_canInteract || !_weaponUIHandler || !_weaponConfig) return;
    if (followDrag(point))
        _weaponUIHandler->OnWeaponDrag(CurrentHighlightSlot, _currentCoordinate, _weaponConfig->SlotCoordinate);
}

void WeaponUI::OnEndDrag(const engine::Vector3&) {
    if (!_canInteract || !_weaponUIHandler) return;
    // The pointer's own point is not used: merging and the anchor cell both go by where the piece
    // is.
    _weaponUIHandler->OnWeaponDrop(*this, Position());
}

void WeaponUI::OnClick() {
    if (_weaponUIHandler) _weaponUIHandler->OnClickWeapon(*this);
}

void WeaponUI::PurchaseByRewardAds() {
    if (!NeedRewardAds()) return;
    _requireRewardVideo = Trovek::RequireRewardVideo::None;
    // The type is read again from the weapon, whatever type the offer was configured with.
    if (_weaponConfig) _type = _weaponConfig->Rarity;
    if (_iconBackgroudAds) _iconBackgroudAds->sceneObject().setActive(false);
}

void WeaponUI::ReleaseInteractableObject() {
    // The handler comes first: it looks the piece up by its configuration's ID, and a pooled piece
    // must no longer be in its lists.
    if (_weaponUIHandler) _weaponUIHandler->ReleaseWeapon(*this);
    HideTextLucky();
    returnToPool();
}

void WeaponUI::DetachSlot() {
    _state = Trovek::InteractableObjectState::Pool;
    // The list keeps its length; the handler's range checks skip the -1 entries.
    for (int& cell : CurrentAttachSlot) cell = -1;
}

void WeaponUI::OnWeaponAttach(const engine::Vector3& snap, const std::vector<int>& cells) {
    if (dropPlayer) dropPlayer->playFeedbacks();
    if (_audioSource && _weaponConfig) {
        _audioSource->clip(_weaponConfig->GetClip("Drop"));
        _audioSource->play();
    }
    _state = Trovek::InteractableObjectState::Take;
    // A move still running would pull the piece away from the snapped position.
    engine::Tweens::kill(sceneObject().transform());
    sceneObject().transform().localPosition(snap);
    CurrentAttachSlot.assign(cells.begin(), cells.end());
}

void WeaponUI::UpgradeWeapon() {
    WeaponConfig* next = _weaponConfig ? _weaponConfig->LevelUpConfig() : nullptr;
    // A level 3 weapon has no next level and stays as it is.
    if (!next) return;
    // Copied before the configuration changes, because the handler has the piece filed under the
    // old ID and must move it to the new one.
    const std::string oldId = _weaponConfig->ID;
    _weaponConfig = next;
    if (_weaponUIHandler) _weaponUIHandler->Reindex(*this, oldId);
    UpdateVisual();
    if (mergePlayer) mergePlayer->playFeedbacks();
    if (_audioSource) {
        _audioSource->clip(next->GetClip("Drop"));
        _audioSource->play();
    }
    if (_icon) {
        engine::Transform& icon = _icon->sceneObject().transform();
        // An earlier punch still running would compete for the icon's scale.
        engine::Tweens::kill(icon);
        engine::Tweens::punchScale(icon, engine::Vector3(0.2f, 0.2f, 0.2f), 0.3f, 10, 1.0f).ease(engine::Ease::OutBack);
    }
    _mergeEvent.invoke();
    if (_mergeEffect) {
        const engine::Sprite* background = next->VisualBackgroundAdsProp();
        const engine::Vector2 s =
            background ? background->nativeSize() / background->pixelsPerUnit() : engine::Vector2();
        // The effect's place follows the background's size in units: 200 × 100 pixels at 100 per
        // unit gives s = (2, 1) and the position (75, 25).
        _mergeEffect->transform().localPosition(engine::Vector3(s.x * 50 - 25, s.y * 50 - 25, 0));
    }
    // The inventory entry belongs to the old level, so a piece in the Take state swaps it for one
    // of the new level. The removal is not announced, as the new entry follows at once.
    if (_state == Trovek::InteractableObjectState::Take && _weaponUIHandler) {
        if (SlotInventory) _weaponUIHandler->Unequip(*this, false);
        _weaponUIHandler->Equip(*this);
    }
}

void WeaponUI::describe(engine::FieldList<WeaponUI>& f) {
    f.field("dropPlayer", &WeaponUI::dropPlayer);
    f.field("mergePlayer", &WeaponUI::mergePlayer);
    f.field("_icon", &WeaponUI::_icon);
    f.field("_iconBackgroudAds", &WeaponUI::_iconBackgroudAds);
    f.field("_iconBubble", &WeaponUI::_iconBubble);
    f.field("_iconRarity", &WeaponUI::_iconRarity);
    f.field("textLucky", &WeaponUI::textLucky);
    f.field("_mergeEffect", &WeaponUI::_mergeEffect);
    f.field("_audioSource", &WeaponUI::_audioSource);
}

}  // namespace Sabrel::UI::Battle

ENGINE_KIND(Sabrel::UI::Battle::WeaponUI);
