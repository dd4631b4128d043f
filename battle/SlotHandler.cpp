/*
 * Carries a slot piece from offer to use. An offer picks a random config of the wanted size and
 * enters the piece in the manager's list; a drop turns the piece's position into an anchor cell
 * and either opens the cells under it or cancels the placement. A piece that needs a video raises
 * a reward event instead, and its callbacks do the rest. Because a piece can be offered again
 * before a callback runs, the offer's serial is captured first and compared later.
 */
#include "battle/SlotHandler.h"

#include <algorithm>

#include "battle/InteractableObjectManager.h"
#include "battle/LayoutControl.h"
#include "battle/RewardAdsEvent.h"
#include "battle/SlotManager.h"
#include "battle/SlotUI.h"
#include "data/GameDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Trovek {

using Sabrel::UI::Battle::InteractableObjectType;
using Sabrel::UI::Battle::SlotConfig;

// Prefers a manager on the same scene object and falls back to the shared instance. The result can
// still be null, so callers test it.
InteractableObjectManager* SlotHandler::Manager() const {
    if (auto* manager = sceneObject().getComponent<InteractableObjectManager>()) return manager;
    return InteractableObjectManager::Instance().get();
}

bool SlotHandler::InitializeAndAddSlot(SlotUI& piece, InteractableObjectType type, RequireRewardVideo require) {
    InteractableObjectManager* manager = Manager();
    // The piece gets its references before the search for a config. When the search fails it has
    // therefore been prepared, but neither configured nor listed.
    piece.AssignReference(manager);
    piece.Init();
    std::vector<SlotConfig*> candidates;
    if (const GameDatabase* database = GameDatabase::Instance().get())
        for (SlotConfig* slot : database->GetItems<SlotConfig>())
            if (slot->SlotType() == type) candidates.push_back(slot);
    if (candidates.empty()) {
        // The enum value less 2 reads as a cell count only while Slot1, Slot2 and Slot3 are
        // numbered 3, 4 and 5.
        engine::Log::error("SlotHandler: no slot piece of " + std::to_string(static_cast<int>(type) - 2) +
                           " cells; the offer is skipped");
        return false;
    }
    SlotConfig* config = candidates[static_cast<size_t>(engine::Random::range(0, static_cast<int>(candidates.size())))];
    piece.ConfigureWeapon(config, type, require);
    piece.sceneObject().transform().localPosition(engine::Vector3(0, manager ? manager->OriginY() : 0.0f, 0));
    // Listed last, so the manager's list gains only pieces that already have a config; ReleaseSlot
    // takes the entry out again.
    if (manager) manager->_listInteractableObject.emplace_back(&piece);
    return true;
}

// The cells stay in their preview look until a ReviewSlot call, which the drop makes once its
// outcome is known.
void SlotHandler::OnSlotPickup(SlotUI& piece) {
    if (_pickupInteractableObjectHolder)
        piece.sceneObject().transform().setParent(_pickupInteractableObjectHolder.get(), true);
    if (SlotManager* slots = Manager() ? Manager()->GetSlotManager() : nullptr) slots->PreviewSlot();
}

void SlotHandler::OnSlotDrop(SlotUI& piece, const engine::Vector3& position) {
    InteractableObjectManager* manager = Manager();
    SlotManager* slots = manager ? manager->GetSlotManager() : nullptr;
    if (_interactableObjectHolder) piece.sceneObject().transform().setParent(_interactableObjectHolder.get(), true);
    const Vector2Int anchor = LayoutControl::CoordinateByPosition(position);
    const SlotConfig* config = piece.Config();
    // Captures nothing and takes all it needs as arguments, so the success callback can keep a
    // copy after this call has returned. It looks the grid up afresh for the same reason.
    const auto expandIfFits = [](SlotHandler& handler, SlotUI& slotPiece, Vector2Int at) {
        SlotManager* grid = handler.Manager() ? handler.Manager()->GetSlotManager() : nullptr;
        const SlotConfig* shape = slotPiece.Config();
        std::vector<int> cells(shape ? shape->SlotCoordinate.size() : 0, -1);
        // All or nothing: a cell is opened only when every cell of the shape is in the grid and
        // locked. For anchor (2, 1) and offsets (0, 0) and (1, 0), both (2, 1) and (3, 1) must be
        // locked.
        if (grid && shape && grid->CheckSlotToExpand(at, shape->SlotCoordinate, cells))
            handler.ExpandSlot(slotPiece, cells);
        else slotPiece.CancelPlacement();
    };
    if (piece.NeedRewardAds()) {
        const engine::Ref<SlotUI> target(&piece);
        // Identifies this offer. The piece object may be serving another offer when the video
        // ends, and a reference alone would not show that.
        const unsigned serial = piece.OfferSerial();
        const engine::Ref<SlotHandler> self(this);
        const auto finish = [self] {
            if (!self) return;
            if (InteractableObjectManager* m = self->Manager()) {
                if (SlotManager* grid = m->GetSlotManager()) grid->ReviewSlot();
                m->RearrangeUnassignedWeapon();
            }
        };
        RewardAdsEvent request;
        request.onSuccess = [=] {
            // A reward for an offer that is gone changes no piece and opens no cell, though finish
            // below still restores the board's look.
            if (self && target && target->OfferSerial() == serial) {
                // The purchase stands even if the shape does not fit at the remembered anchor; the
                // piece then returns without needing a video any more.
                target->PurchaseByRewardAds();
                expandIfFits(*self, *target, anchor);
            }
            finish();
        };
        request.onCancel = finish;
        engine::EventBus::Raise(request);
        piece.CancelPlacement();
        return;
    }
    if (config) expandIfFits(*this, piece, anchor);
    else piece.CancelPlacement();
    // Runs after the cells have opened or the placement was cancelled, so the board is shown and
    // its frame fitted in the final state.
    if (slots) slots->ReviewSlot();
    if (manager) manager->RearrangeUnassignedWeapon();
}

// Expects indices that CheckSlotToExpand has accepted. The piece is used up whatever UnlockSlot
// does with each index.
void SlotHandler::ExpandSlot(SlotUI& piece, const std::vector<int>& cells) {
    if (SlotManager* slots = Manager() ? Manager()->GetSlotManager() : nullptr)
        for (int index : cells) slots->UnlockSlot(index);
    piece.ReleaseInteractableObject();
}

// A tap only buys the piece: no cell opens, and the player still has to drag it to the board.
// Pieces that need no video ignore taps.
void SlotHandler::OnClickSlot(SlotUI& piece) {
    if (!piece.NeedRewardAds()) return;
    const engine::Ref<SlotUI> target(&piece);
    const unsigned serial = piece.OfferSerial();
    RewardAdsEvent request;
    request.onSuccess = [target, serial] {
        if (target && target->OfferSerial() == serial) target->PurchaseByRewardAds();
    };
    request.onCancel = [] {};
    engine::EventBus::Raise(request);
    piece.CancelPlacement();
}

void SlotHandler::ReleaseSlot(SlotUI& piece) {
    InteractableObjectManager* manager = Manager();
    if (!manager) return;
    auto& list = manager->_listInteractableObject;
    // Matches by address, so a piece that is not listed leaves the list unchanged. The piece
    // itself is not destroyed here.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &piece; }), list.end());
}

void SlotHandler::describe(engine::FieldList<SlotHandler>& f) {
    f.field("_interactableObjectHolder", &SlotHandler::_interactableObjectHolder);
    f.field("_pickupInteractableObjectHolder", &SlotHandler::_pickupInteractableObjectHolder);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::SlotHandler);
